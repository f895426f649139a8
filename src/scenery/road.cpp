#include "scenery/road.hpp"

#include "platform/base/random.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/screen.hpp"
#include "platform/render/sprite_renderer.hpp"
#include "scenery/vehicle.hpp"
#include "scenery/world_bounds.hpp"
#include "scenery/world_scale.hpp"

namespace aq {

void Road::Awake() {
    if (!thisTransform) {
        thisTransform = transform();
    }
    SetWidth();
    ChooseVehicle();
    InstantiateVehicle();
}

void Road::SetWidth() {
    if (roadSprite) {
        // 600 pixels beyond either edge at full size.
        const float unit = WorldPixelsPerUnit();
        roadSprite->size.x = Screen::Instance().safeArea().width / unit + 12.0f;
    }
}

void Road::FitToScreen() {
    SetWidth();
    if (!vehicle || !roadSprite) {
        return;
    }
    const float half = roadSprite->size.x * 0.5f;
    const auto toEnd = [half](Vector3& p) { p.x = p.x < 0.0f ? -half : half; };
    toEnd(vehicle->startPosition);
    toEnd(vehicle->endPosition);
}

void Road::ChooseVehicle() {
    if (vehiclesList.empty()) {
        currentVehicle = nullptr;
        return;
    }
    const int32_t k = EngineRandom().Range(0, static_cast<int32_t>(vehiclesList.size()));
    currentVehicle = vehiclesList[static_cast<std::size_t>(k)];
}

void Road::InstantiateVehicle() {
    if (!currentVehicle) {
        return;
    }
    GameObject* copy = engine().Instantiate(currentVehicle);
    if (!copy) {
        return;
    }
    vehicle = copy->GetComponent<Vehicle>();
    const float w = roadSprite ? roadSprite->size.x : 0.0f;
    copy->transform()->SetPosition({w * 0.5f, 0.0f, 0.0f});
    if (vehicle) {
        vehicle->endPosition = {-w * 0.5f, 0.0f, 0.0f};
    }
}

Bounds Road::GetBounds() const {
    return SpriteBoundsAround(thisTransform);
}

}  // namespace aq
