#include "platform/draw/hidden_commands.hpp"

#include <algorithm>
#include <iterator>

namespace aq {

bool CoversScreen(const DrawCommand& c, float width, float height) {
    if (c.kind != DrawKind::Image || !c.picture.empty() || !(c.color.a >= 1.0f)) {
        return false;
    }
    // Axis-aligned: the left edge shares x, the bottom edge shares y.
    const auto& k = c.corners;
    if (k[0].x != k[3].x || k[1].x != k[2].x || k[0].y != k[1].y || k[2].y != k[3].y) {
        return false;
    }
    const float left = std::min(k[0].x, k[1].x);
    const float right = std::max(k[0].x, k[1].x);
    const float bottom = std::min(k[0].y, k[3].y);
    const float top = std::max(k[0].y, k[3].y);
    return left <= 0.0f && bottom <= 0.0f && right >= width && top >= height;
}

void DropHidden(DrawList& list, float width, float height) {
    auto& commands = list.commands;
    const auto last = std::find_if(commands.rbegin(), commands.rend(), [&](const DrawCommand& c) {
        return CoversScreen(c, width, height);
    });
    if (last == commands.rend()) {
        return;
    }
    const auto cover = std::prev(last.base());
    commands.erase(commands.begin(), cover);
}

}  // namespace aq
