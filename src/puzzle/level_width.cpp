#include "puzzle/level_width.hpp"

#include <algorithm>
#include <cmath>

namespace aq {

int32_t LevelWidth(int32_t levelNumber) {
    if (levelNumber < 3) {
        return 3;
    }
    if (levelNumber < 6) {
        return 5;
    }
    // Single precision on purpose: it decides the exact level where the width steps up.
    const float root = std::sqrt(static_cast<float>(levelNumber) * 0.4f);
    const int32_t w = std::clamp(static_cast<int32_t>(std::ceil(root)), 6, 14);
    return w % 2 == 1 ? w : w - 1;
}

}  // namespace aq
