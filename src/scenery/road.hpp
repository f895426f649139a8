#pragma once
// The road between the background and the ground, with the vehicle it chose.

#include <vector>

#include "platform/base/math.hpp"
#include "platform/engine/component.hpp"
#include "platform/engine/prefab.hpp"

namespace aq {

class SpriteRenderer;
class Transform;
class Vehicle;

class Road : public Component {
  public:
    // Defaults to the object's own transform when left null.
    Transform* thisTransform = nullptr;
    SpriteRenderer* roadSprite = nullptr;
    // Templates of the vehicles that may drive here; each builds an object with a Vehicle.
    std::vector<Prefab> vehiclesList;
    // The chosen template; empty when `vehiclesList` is empty.
    Prefab currentVehicle;
    // The copy that drives; null without a vehicle.
    Vehicle* vehicle = nullptr;

    // Drawn width of `roadSprite` = (W + 1200) / 100, W the safe-area width in pixels: six
    // units wider than the view on each side, so the vehicle enters and leaves out of sight.
    void SetWidth();
    // SetWidth for the screen as it is now, and the vehicle's run stretched to the new ends
    // from its next run on (the one under way finishes where it was bound).
    void FitToScreen();
    // Picks `currentVehicle` with the engine's generator.
    void ChooseVehicle();
    // Places a copy of `currentVehicle` at the top level at the road's right end, bound for
    // the left end.
    void InstantiateVehicle();
    Bounds GetBounds() const;

  protected:
    // SetWidth, ChooseVehicle, InstantiateVehicle, in this order.
    void Awake() override;
};

}  // namespace aq
