#include "platform/engine/graphic.hpp"

#include "platform/engine/game_object.hpp"
#include "platform/engine/selectable.hpp"

namespace aq {

RectTransform* Graphic::rectTransform() const {
    return transform()->rectTransform();
}

Color Graphic::DrawnColor() const {
    const Selectable* s = GetComponent<Selectable>();
    if (s && !s->interactable) {
        // The usual disabled tint: a light grey at half opacity.
        constexpr float kGrey = 200.0f / 255.0f;
        constexpr float kAlpha = 128.0f / 255.0f;
        return {color.r * kGrey, color.g * kGrey, color.b * kGrey, color.a * kAlpha};
    }
    return color;
}

}  // namespace aq
