#include "scenery/ground.hpp"

#include "platform/render/sprite_renderer.hpp"
#include "scenery/world_bounds.hpp"

namespace aq {

void Ground::Awake() {
    if (!thisTransform) {
        thisTransform = transform();
    }
}

void Ground::SetSize(Vector2 size) {
    if (groundSprite) {
        groundSprite->size = size;
    }
}

Bounds Ground::GetBounds() const {
    return SpriteBoundsAround(thisTransform);
}

}  // namespace aq
