#pragma once
// The measuring rule shared by the background, the ground and the road.

#include "platform/base/math.hpp"

namespace aq {

class Transform;

// The box enclosing the world boxes of every shown sprite on the object and its descendants
// (hidden objects, disabled renderers and renderers without a picture are skipped), grown from
// a zero box at the object's world position. Its centre is returned as an offset from that
// position, axes unchanged, so it always contains (0, 0, 0). A null transform gives an empty box.
Bounds SpriteBoundsAround(const Transform* origin);

}  // namespace aq
