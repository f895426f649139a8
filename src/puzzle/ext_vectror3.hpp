#pragma once
// Rounding of three-component vectors: brings turned joint directions back to exact
// whole-number components.

#include "platform/base/math.hpp"

namespace aq {

struct ExtVectror3 {
    // Each component rounded as ExtVectror2::intX rounds, as whole-number floats; a zero
    // result is always +0. Components beyond 2^23 are already whole and are kept as they are.
    static Vector3 intVector(Vector3 v);
};

}  // namespace aq
