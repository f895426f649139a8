#pragma once
// An interface text label drawn inside its rectangle. Labels do not catch the pointer unless
// asked, so a label on a button never stands between the player and the button.

#include <string>

#include "platform/draw/draw_list.hpp"
#include "platform/engine/graphic.hpp"

namespace aq {

class Text : public Graphic {
  public:
    Text() {
        color = {50.0f / 255.0f, 50.0f / 255.0f, 50.0f / 255.0f, 1.0f};
        raycastTarget = false;
    }

    std::string text;
    // In interface units; drawn at fontSize times the canvas scale in pixels.
    float fontSize = 14.0f;
    TextAlignment alignment = TextAlignment::Center;
    // A copy of the text drawn first in this colour, shadowOffset interface units away (down
    // and to the right for a positive offset), so light text reads over light scenery. None
    // while see-through.
    Color shadowColor{0.0f, 0.0f, 0.0f, 0.0f};
    float shadowOffset = 3.0f;

    void Emit(DrawBuilder& out) const override;
};

}  // namespace aq
