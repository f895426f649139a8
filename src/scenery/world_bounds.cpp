#include "scenery/world_bounds.hpp"

#include "platform/engine/game_object.hpp"
#include "platform/render/sprite_renderer.hpp"
#include "platform/engine/transform.hpp"

namespace aq {

Bounds SpriteBoundsAround(const Transform* origin) {
    if (!origin) {
        return {};
    }
    const Vector3 position = origin->position();
    Bounds box{position, {}};
    // Inactive descendants are left out by the search itself.
    for (const SpriteRenderer* sprite :
         origin->gameObject()->GetComponentsInChildren<SpriteRenderer>()) {
        if (!sprite->visible() || sprite->sprite.empty()) {
            continue;
        }
        const Bounds b = sprite->bounds();
        box.Encapsulate(b.min());
        box.Encapsulate(b.max());
    }
    box.center = box.center - position;
    return box;
}

}  // namespace aq
