#include "scenery/world_scale.hpp"

#include <algorithm>

#include "platform/engine/screen.hpp"

namespace aq {

namespace {

constexpr float kPixelsPerUnit = 100.0f;
constexpr float kFullSizeHeight = 1080.0f;

}  // namespace

float WorldPixelsPerUnit() {
    const Screen& screen = Screen::Instance();
    const float h = static_cast<float>(screen.height());
    if (!screen.staged() || !(h > 0.0f)) {
        return kPixelsPerUnit;
    }
    return kPixelsPerUnit * std::min(1.0f, h / kFullSizeHeight);
}

}  // namespace aq
