#include "scenery/random_image_color.hpp"

#include <algorithm>

#include "platform/base/random.hpp"
#include "platform/ui/image.hpp"

namespace aq {

namespace {

// A float in [min, max] with both ends reachable: Value() gives k / 2^24 for a whole k below
// 2^24, and k / (2^24 - 1) spreads the same draw over [0, 1] inclusive.
float InclusiveRange(Random& random, float min, float max) {
    const double k = static_cast<double>(random.Value()) * 16777216.0;
    const double unit = k / 16777215.0;
    return std::clamp(static_cast<float>(min + (max - min) * unit), min, max);
}

}  // namespace

void RandomImageColor::Start() {
    Image* image = GetComponent<Image>();
    if (!image) {
        return;
    }
    // Hue, saturation, value in this order, as a colour draw takes them.
    Random& random = EngineRandom();
    const float h = InclusiveRange(random, 0.0f, 1.0f);
    const float s = InclusiveRange(random, 0.0f, 1.0f);
    const float v = InclusiveRange(random, 0.7f, 1.0f);
    const Color c = HsvToRgb(h, s, v);
    image->color = {c.r, c.g, c.b, 0.9f};
}

}  // namespace aq
