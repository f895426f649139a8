#include "scenery/random_color.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "platform/base/random.hpp"

namespace aq {

void RandomColor::Start() {
    Fill();
}

void RandomColor::Fill() {
    Random& random = EngineRandom();
    const std::size_t count = std::min(color.size(), static_cast<std::size_t>(kCount));
    for (std::size_t i = 0; i < count; ++i) {
        Color c = random.ColorHSV(0.0f, 1.0f, 1.0f, 1.0f, 0.5f, 1.0f);
        // Every entry after the first must stand out from its predecessor. Most draws pass;
        // the bound only guards against an endless loop, keeping the last draw.
        for (int tries = 0; i > 0 && tries < kMaxRedraws && ColourDistance(color[i - 1], c) <= 0.5f;
             ++tries) {
            c = random.ColorHSV(0.0f, 1.0f, 1.0f, 1.0f, 0.5f, 1.0f);
        }
        color[i] = c;
    }
}

float RandomColor::ColourDistance(Color e1, Color e2) {
    const float m = (e1.r + e2.r) / 2.0f;
    const float dr = e1.r - e2.r;
    const float dg = e1.g - e2.g;
    const float db = e1.b - e2.b;
    // The integer steps of the 0..255 form, applied to 0..1 components: truncation toward
    // zero, then an arithmetic shift by 8 bits.
    const int32_t r = static_cast<int32_t>(dr * (dr * (m + 512.0f))) >> 8;
    const int32_t b = static_cast<int32_t>(db * (db * (767.0f - m))) >> 8;
    return std::sqrt(dg * (dg * 4.0f) + static_cast<float>(r) + static_cast<float>(b));
}

}  // namespace aq
