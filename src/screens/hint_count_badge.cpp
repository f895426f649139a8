#include "screens/hint_count_badge.hpp"

#include <algorithm>
#include <cmath>

#include "platform/engine/rect_transform.hpp"
#include "platform/ui/text.hpp"

namespace aq {

namespace {

// The interface font's ink, in ems: a digit's width and height, and a "+"'s width. A little
// generous, so the estimate errs on the side of a smaller text.
constexpr float kDigitWidth = 0.72f;
constexpr float kOtherWidth = 0.86f;
constexpr float kInkHeight = 0.76f;
// Room for the font's size being rounded to whole pixels, which on a small screen is a few
// per cent of it.
constexpr float kRoundingRoom = 0.94f;
// How much each character beyond the first widens the circle, as a fraction of its side.
constexpr float kGrowthPerCharacter = 0.14f;

bool AllDigits(std::string_view s) {
    return !s.empty() &&
           std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

}  // namespace

std::string HintCountBadge::Shown(std::string_view announced) {
    std::string_view digits = announced;
    while (digits.size() > 1 && digits.front() == '0') {
        digits.remove_prefix(1);
    }
    const std::string most = std::to_string(kMostShown);
    // Compared as text: a count of any length, beyond what an int holds, is still above.
    if (AllDigits(digits) &&
        (digits.size() > most.size() || (digits.size() == most.size() && digits > most))) {
        return most + "+";
    }
    return std::string(announced);
}

float HintCountBadge::SideFor(std::size_t characters) const {
    const float extra = static_cast<float>(std::max<std::size_t>(characters, 1) - 1);
    return side * (1.0f + kGrowthPerCharacter * extra);
}

float HintCountBadge::FontSizeFor(std::string_view shown) const {
    float width = 0.0f;
    for (const char c : shown) {
        width += c >= '0' && c <= '9' ? kDigitWidth : kOtherWidth;
    }
    // The text's ink box, centred on the disc, reaches its edge with its corners.
    const float disc = 2.0f * kDiscRadius * SideFor(shown.size());
    const float fits = kRoundingRoom * disc / std::hypot(std::max(width, kDigitWidth), kInkHeight);
    return std::min(fontSize, fits);
}

void HintCountBadge::UpdateText(const std::string& text) {
    const std::string shown = Shown(text);
    TextUpdater::UpdateText(shown);
    const float s = SideFor(shown.size());
    if (circle) {
        const float grown = 0.5f * (s - side);
        circle->SetSizeDelta({s, s});
        circle->SetAnchoredPosition({centre.x - grown, centre.y - grown});
    }
    if (Text* label = textField()) {
        label->fontSize = FontSizeFor(shown);
        if (auto* rect = label->GetComponent<RectTransform>()) {
            rect->SetSizeDelta({s, s});
            rect->SetAnchoredPosition({0.0f, kDiscRaise * s});
        }
    }
}

}  // namespace aq
