#pragma once
// Small helpers for the screen builders: put a picture or a text label on an interface
// rectangle in one call.

#include <string>

#include "platform/base/math.hpp"
#include "platform/engine/game_object.hpp"
#include "platform/ui/image.hpp"
#include "platform/engine/rect_transform.hpp"
#include "platform/ui/text.hpp"

namespace aq {

// An image showing `picture` whole (none for an empty id: a plain rectangle of `color`).
inline Image* AddImage(RectTransform* rect, const std::string& picture,
                       Color color = Color::white()) {
    auto* image = rect->gameObject()->AddComponent<Image>();
    if (!picture.empty()) {
        image->sprite = Sprite{picture, {1.0f, 1.0f}, {0.5f, 0.5f}};
    }
    image->color = color;
    return image;
}

inline Text* AddText(RectTransform* rect, float fontSize, Color color) {
    auto* text = rect->gameObject()->AddComponent<Text>();
    text->fontSize = fontSize;
    text->color = color;
    return text;
}

}  // namespace aq
