#pragma once
// The ground area below the road, in which the playing field sits.

#include "platform/base/math.hpp"
#include "platform/engine/component.hpp"
#include "puzzle/game_variables.hpp"

namespace aq {

class SpriteRenderer;
class Transform;

class Ground : public Component {
  public:
    GameVariables::Biom biom = GameVariables::Biom::Desert;
    // Defaults to the object's own transform when left null.
    Transform* thisTransform = nullptr;
    SpriteRenderer* groundSprite = nullptr;

    // Sets the drawn size of `groundSprite` (world units).
    void SetSize(Vector2 size);
    // The shown sprites' enclosing box, centred as an offset from the object's position.
    Bounds GetBounds() const;

  protected:
    void Awake() override;
};

}  // namespace aq
