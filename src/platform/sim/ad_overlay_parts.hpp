#pragma once
// What the ad overlay and the consent dialog share: texts looked up by id when the overlay
// first becomes active, a canvas kept at the interface scale of the game, rectangles that
// follow the screen's safe area, and the small builders their factories use.
//
// This layer sits below the text table, so texts come through a lookup the scene assembly
// hands in (the table's GetText in the game, a small map in tests).

#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/base/math.hpp"
#include "platform/engine/component.hpp"
#include "platform/ui/widget_builders.hpp"

namespace aq {

class Button;
class Canvas;
class Engine;
class Image;
class RectTransform;
class Text;
class Transform;

using TextLookup = std::function<std::string(std::string_view id)>;

// The text of `id`; the id itself when there is no lookup or the lookup has nothing for it,
// so a missing text shows which one is missing rather than an empty label.
std::string LookUpText(const TextLookup& texts, std::string_view id);

// A label whose text is the text of `id`.
struct OverlayLabel {
    Text* label = nullptr;
    std::string id;
};

// The base of the overlays: keeps the canvas scale and the safe-area rectangles current and
// fills the labels on the first frame.
class OverlayBase : public Component {
  public:
    // The overlay's own root canvas; not owned.
    Canvas* canvas = nullptr;
    // Interface units across the screen, as the game's canvas uses; 0 keeps the canvas scale.
    float referenceWidth = 540.0f;
    // With it, screens wider than the reference's shape scale by their height; 0 for never.
    float referenceHeight = 960.0f;
    // Each is placed over the safe area; its parent must cover the whole canvas.
    std::vector<RectTransform*> safeAreas;
    TextLookup texts;
    std::vector<OverlayLabel> labels;

    // Applies the screen size and safe area to the canvas and the safe-area rectangles now.
    void FitToScreen();

  protected:
    void Start() override;
};

namespace overlay {

// A picture (or a plain rectangle of `color` without one) on the rectangle's object.
using ::aq::AddImage;
// A label where `c.place` puts it under `parent`; its text, when `c.textId` is not empty, is
// looked up on the overlay's first frame.
Text* AddLabel(OverlayBase& owner, const char* name, Transform* parent, const LabelConfig& c);
// A picture button where `c.place` puts it, with its caption (none for an empty text id).
Button* AddButton(OverlayBase& owner, const char* name, Transform* parent, const ButtonConfig& c);
// A centred caption over the whole button face, 4 units in from its edge.
inline LabelConfig Caption(std::string textId, float fontSize, Color color) {
    return LabelOf(std::move(textId), FillLess(4.0f), fontSize, TextAlignment::Center, color);
}

}  // namespace overlay

}  // namespace aq
