#include "platform/engine/tap_control.hpp"

#include <cmath>

#include "platform/engine/game_object.hpp"

namespace aq {

bool TapControl::ContainsWorldPoint(Vector3 world) const {
    const Transform* t = transform();
    world.z = t->position().z;
    const Vector3 local = t->InverseTransformPoint(world);
    return std::fabs(local.x - offset.x) <= size.x * 0.5f &&
           std::fabs(local.y - offset.y) <= size.y * 0.5f;
}

}  // namespace aq
