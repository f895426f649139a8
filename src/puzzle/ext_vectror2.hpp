#pragma once
// Rounding of cell vectors to integer indices and the unit direction between two cells.

#include <cstdint>

#include "platform/base/math.hpp"

namespace aq {

struct ExtVectror2 {
    // The component rounded to the nearest integer, a half going to the even neighbour
    // (0.5 -> 0, 1.5 -> 2, -2.5 -> -2). NaN gives 0; values beyond int32 saturate.
    static int32_t intX(Vector2 v);
    static int32_t intY(Vector2 v);
    // (b - a) divided by its length, in single precision. Only meaningful for a != b.
    static Vector2 Direction(Vector2 a, Vector2 b);
};

// The rounding rule of intX for one float. Independent of the floating-point rounding mode.
int32_t RoundHalfToEvenInt(float v);

}  // namespace aq
