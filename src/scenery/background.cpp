#include "scenery/background.hpp"

#include "platform/engine/screen.hpp"
#include "platform/render/sprite_renderer.hpp"
#include "scenery/world_bounds.hpp"
#include "scenery/world_scale.hpp"

namespace aq {

void Background::Awake() {
    if (!thisTransform) {
        thisTransform = transform();
    }
    SetWidth();
}

void Background::SetWidth() {
    const float width = Screen::Instance().safeArea().width / WorldPixelsPerUnit();
    for (SpriteRenderer* sprite : sprites) {
        if (sprite) {
            sprite->size.x = width;
        }
    }
}

Bounds Background::GetBounds() const {
    return SpriteBoundsAround(thisTransform);
}

}  // namespace aq
