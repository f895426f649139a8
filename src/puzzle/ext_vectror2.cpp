#include "puzzle/ext_vectror2.hpp"

#include <limits>

namespace aq {

int32_t RoundHalfToEvenIntSlow(float v) {
    // Below 2^23 a float may have a fraction; above it every float is whole.
    if (std::fabs(v) < 8388608.0f) {
        int32_t t = static_cast<int32_t>(v);           // toward zero
        const float frac = v - static_cast<float>(t);  // exact, in (-1, 1)
        if (frac > 0.5f || (frac == 0.5f && (t & 1) != 0)) {
            ++t;
        } else if (frac < -0.5f || (frac == -0.5f && (t & 1) != 0)) {
            --t;
        }
        return t;
    }
    if (std::isnan(v)) {
        return 0;
    }
    if (v >= 2147483648.0f) {
        return std::numeric_limits<int32_t>::max();
    }
    if (v < -2147483648.0f) {
        return std::numeric_limits<int32_t>::min();
    }
    return static_cast<int32_t>(v);
}

Vector2 ExtVectror2::DirectionSlow(Vector2 d) {
    const float length = std::sqrt(d.x * d.x + d.y * d.y);
    return {d.x / length, d.y / length};
}

}  // namespace aq
