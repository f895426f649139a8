/*
 * Measures the inset at the chosen edge in pixels, converts it to the bar's units and adds it to
 * the bar's height, leaving the width alone.
 */
#include "screens/safe_area_inset.hpp"

#include <algorithm>

#include "platform/engine/rect_transform.hpp"
#include "platform/engine/screen.hpp"
#include "platform/engine/transform.hpp"

namespace aq {

void SafeAreaInset::Apply() {
    if (!bar) {
        return;
    }
    const Screen& screen = Screen::Instance();
    const PixelRect safe = screen.safeArea();
    const float pixels = edge == Edge::Bottom
                             ? safe.y
                             : static_cast<float>(screen.height()) - (safe.y + safe.height);
    // Pixels to the units the bar is laid out in.
    const Transform* parent = bar->transform()->parent();
    const float scale = parent ? parent->lossyScale().y : 1.0f;
    // An inset of 60 pixels at a scale of 2 adds 30 units. A negative inset counts as zero, and a
    // scale of zero or less as 1, which avoids a division by zero.
    const float inset = std::max(pixels, 0.0f) / (scale > 0.0f ? scale : 1.0f);
    const Vector2 size{bar->sizeDelta().x, height + inset};
    // This runs every frame, so an unchanged size is not written again.
    if (bar->sizeDelta() != size) {
        bar->SetSizeDelta(size);
    }
}

}  // namespace aq
