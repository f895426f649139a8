#pragma once
// Small helpers for the screen builders: make an interface rectangle, or put a picture or a
// text label on one, in one call, and the descriptions of a label and a button that scene data
// fills. Every builder of the game's screens, the outreach windows, the ad overlays and the
// drawing test scene uses these.

#include <string>
#include <utility>

#include "platform/base/math.hpp"
#include "platform/engine/game_object.hpp"
#include "platform/engine/rect_transform.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/text.hpp"

namespace aq {

class Engine;
class Transform;

// Where a rectangle sits in its parent: the anchor point (0..1 of the parent), the point of
// the rectangle placed there (its pivot, 0..1 of the rectangle), the offset from the anchor
// and the size, both in interface units.
struct Placement {
    Vector2 anchor{0.5f, 0.5f};
    Vector2 pivot{0.5f, 0.5f};
    Vector2 position;
    Vector2 size{100.0f, 100.0f};
    // Over the whole parent instead of at the anchor point: `size` is then what is added to
    // the parent's size (negative: an inset).
    bool stretch = false;
};

// The rectangle's own anchor point placed at the parent's: (0.5, 1) hangs it from the top.
inline Placement PlaceAt(Vector2 anchor, Vector2 position, Vector2 size) {
    return Placement{anchor, anchor, position, size};
}
// The rectangle's centre placed relative to the parent's anchor point.
inline Placement CentreAt(Vector2 anchor, Vector2 position, Vector2 size) {
    return Placement{anchor, {0.5f, 0.5f}, position, size};
}
// The whole parent less `inset` interface units on every side.
inline Placement FillLess(float inset) {
    return Placement{{0.5f, 0.5f}, {0.5f, 0.5f}, {}, {-2.0f * inset, -2.0f * inset}, true};
}

// A text label. Its text is a row of Languages.csv, looked up when the label first becomes
// active; none when the id is empty (a label whose text the code sets).
struct LabelConfig {
    std::string textId;
    Placement place;
    float fontSize = 44.0f;
    Color color = Color::white();
    TextAlignment alignment = TextAlignment::Center;
    // See-through: no shadow.
    Color shadow{0.0f, 0.0f, 0.0f, 0.0f};
};

inline LabelConfig LabelOf(std::string textId, Placement place, float fontSize,
                           TextAlignment alignment = TextAlignment::Center,
                           Color color = Color::white()) {
    LabelConfig c;
    c.textId = std::move(textId);
    c.place = place;
    c.fontSize = fontSize;
    c.color = color;
    c.alignment = alignment;
    return c;
}

// A picture button (a plain rectangle without a picture), optionally with a caption placed
// relative to the button.
struct ButtonConfig {
    std::string picture;
    Placement place;
    // No caption when its textId is empty.
    LabelConfig caption;
};

// A rectangle on the interface layer under `parent`, where `place` puts it.
RectTransform* AddRect(Engine& engine, std::string name, Transform* parent,
                       const Placement& place = {});
// A rectangle on the interface layer over the whole of `parent`, less `inset` interface units
// on every side.
RectTransform* AddFill(Engine& engine, std::string name, Transform* parent, float inset = 0.0f);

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
