#include "puzzle/ext_vectror3.hpp"

#include <cmath>

#include "puzzle/ext_vectror2.hpp"

namespace aq {
namespace {

float RoundHalfToEven(float v) {
    if (!(std::fabs(v) < 8388608.0f)) {
        return v + 0.0f;  // already whole (or not finite); + 0 turns -0 into +0
    }
    return static_cast<float>(RoundHalfToEvenInt(v));
}

}  // namespace

Vector3 ExtVectror3::intVector(Vector3 v) {
    return {RoundHalfToEven(v.x), RoundHalfToEven(v.y), RoundHalfToEven(v.z)};
}

}  // namespace aq
