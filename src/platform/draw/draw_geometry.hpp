#pragma once
// Screen geometry shared by every kind of draw command.

#include <array>

#include "platform/base/math.hpp"
#include "platform/draw/draw_list.hpp"

namespace aq {

// Sets corners, centre, size, rotation and flip of a command from the screen corners of its
// rectangle (bottom-left, bottom-right, top-right, top-left of the unrotated picture). A
// mirrored placement (the half-turn about y, a negative scale) becomes a horizontal flip.
void FillQuadGeometry(DrawCommand& c, const std::array<Vector2, 4>& screen);

}  // namespace aq
