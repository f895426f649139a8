#pragma once
// The biome's backdrop at the top of the world: sprites stretched to the safe-area width.

#include <vector>

#include "platform/base/math.hpp"
#include "platform/engine/component.hpp"
#include "puzzle/game_variables.hpp"

namespace aq {

class SpriteRenderer;
class Transform;

class Background : public Component {
  public:
    GameVariables::Biom biom = GameVariables::Biom::Desert;
    // Defaults to the object's own transform when left null.
    Transform* thisTransform = nullptr;
    std::vector<SpriteRenderer*> sprites;

    // Every sprite of `sprites` takes the drawn width W / 100 (W the safe-area width in
    // pixels), keeping its drawn height. Runs when the object is created.
    void SetWidth();
    // The shown sprites' enclosing box, centred as an offset from the object's position.
    Bounds GetBounds() const;

  protected:
    void Awake() override;
};

}  // namespace aq
