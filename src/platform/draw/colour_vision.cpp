/*
 * Converts channels between sRGB and linear light, and applies a vision matrix, which expects
 * linear input.
 */
#include "platform/draw/colour_vision.hpp"

#include <algorithm>
#include <cmath>

namespace aq {

double LinearFromSrgb(double s) {
    return s <= 0.04045 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
}

double SrgbFromLinear(double l) {
    return l <= 0.0031308 ? l * 12.92 : 1.055 * std::pow(l, 1.0 / 2.4) - 0.055;
}

std::array<double, 3> SeenLinear(const std::array<double, 3>& linear, ColourVision vision) {
    const VisionMatrix m = MatrixOf(vision);
    std::array<double, 3> out{};
    for (std::size_t i = 0; i < 3; ++i) {
        // Rows can leave the range: pure green under protanopia gives red 1.052583, clamped to 1.
        out[i] =
            std::clamp(m[i][0] * linear[0] + m[i][1] * linear[1] + m[i][2] * linear[2], 0.0, 1.0);
    }
    return out;
}

}  // namespace aq
