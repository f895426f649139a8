#pragma once
// Rounding of cell vectors to integer indices and the unit direction between two cells.
// The common cases (whole numbers, neighbouring cells) are inline: the generator and the water
// check use them on every step.

#include <cmath>
#include <cstdint>

#include "platform/base/math.hpp"

namespace aq {

// The general rounding rule below, for values with a fraction or beyond 2^23.
int32_t RoundHalfToEvenIntSlow(float v);

// v rounded to the nearest integer, a half going to the even neighbour. NaN gives 0; values
// beyond int32 saturate. Independent of the floating-point rounding mode.
inline int32_t RoundHalfToEvenInt(float v) {
    if (std::fabs(v) < 8388608.0f) {
        const int32_t t = static_cast<int32_t>(v);
        if (static_cast<float>(t) == v) {
            return t;
        }
    }
    return RoundHalfToEvenIntSlow(v);
}

struct ExtVectror2 {
    // The x (y) component rounded to the nearest integer, a half to the even neighbour
    // (0.5 -> 0, 1.5 -> 2, -2.5 -> -2).
    static int32_t intX(Vector2 v) { return RoundHalfToEvenInt(v.x); }
    static int32_t intY(Vector2 v) { return RoundHalfToEvenInt(v.y); }
    // (b - a) divided by its Euclidean length, in single precision. Only meaningful for a != b.
    static Vector2 Direction(Vector2 a, Vector2 b) {
        const Vector2 d = b - a;
        // One or two cells along a row or column: dividing by the length 1 or 2 is exact, so
        // the result is known without it.
        if (IsUnit(d)) {
            return d;
        }
        if (IsUnit(d * 0.5f)) {
            return d * 0.5f;
        }
        return DirectionSlow(d);
    }

  private:
    static constexpr bool IsUnit(Vector2 v) {
        return (v.x == 0.0f && (v.y == 1.0f || v.y == -1.0f)) ||
               (v.y == 0.0f && (v.x == 1.0f || v.x == -1.0f));
    }
    static Vector2 DirectionSlow(Vector2 d);
};

}  // namespace aq
