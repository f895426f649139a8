#pragma once
// The hint count on the hint button's badge: the count the hints announce, "999+" above 999,
// and "+" as announced at zero. A longer count gets a larger circle and a smaller font, so
// the text always stays inside the badge's red disc. Sits on the count's label, which is a
// child of the badge's picture and covers it.

#include <string>
#include <string_view>

#include "platform/base/math.hpp"
#include "screens/text_updater.hpp"

namespace aq {

class RectTransform;

class HintCountBadge : public TextUpdater {
  public:
    // Counts above this are shown as it, with a "+".
    static constexpr int kMostShown = 999;

    HintCountBadge() : TextUpdater(GameTypes::Events::UPDATE_QUESTIONS_TEXT) {}

    // The badge's picture, resized with the text about its top right corner, so a larger
    // circle grows over the button rather than off the screen's edge; and, for one character,
    // the circle's centre (anchored position), its side and the font size (interface units).
    RectTransform* circle = nullptr;
    Vector2 centre;
    float side = 56.0f;
    float fontSize = 34.0f;

    void UpdateText(const std::string& text) override;

    // What the badge shows for an announced text.
    static std::string Shown(std::string_view announced);
    // The badge's side and the font size for a shown text of `characters` characters.
    float SideFor(std::size_t characters) const;
    float FontSizeFor(std::string_view shown) const;

    // Where the picture (art/ui/badge.svg) draws its red disc: its radius and how far its
    // centre sits above the picture's middle, as fractions of the picture's side.
    static constexpr float kDiscRadius = 18.0f / 48.0f;
    static constexpr float kDiscRaise = 1.0f / 48.0f;
};

}  // namespace aq
