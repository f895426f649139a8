#include "platform/sim/ad_overlay_parts.hpp"

#include <utility>

#include "platform/ui/button.hpp"
#include "platform/engine/canvas.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/game_object.hpp"
#include "platform/ui/image.hpp"
#include "platform/engine/rect_transform.hpp"
#include "platform/engine/screen.hpp"
#include "platform/ui/text.hpp"

namespace aq {

std::string LookUpText(const TextLookup& texts, std::string_view id) {
    if (texts) {
        std::string text = texts(id);
        if (!text.empty()) {
            return text;
        }
    }
    return std::string(id);
}

void OverlayBase::Start() {
    for (const OverlayLabel& l : labels) {
        if (l.label) {
            l.label->text = LookUpText(texts, l.id);
        }
    }
    FitToScreen();
}

void OverlayBase::FitToScreen() {
    const Screen& screen = Screen::Instance();
    if (canvas && referenceWidth > 0.0f && screen.width() > 0) {
        const float scale =
            CanvasScaleFor(screen.width(), screen.height(), {referenceWidth, referenceHeight});
        if (canvas->scaleFactor != scale) {
            canvas->scaleFactor = scale;
            canvas->Refresh();
        }
    }
    const float k = canvas ? canvas->scaleFactor : 1.0f;
    for (RectTransform* r : safeAreas) {
        if (r) {
            FitToSafeArea(*r, k);
        }
    }
    if (canvas && canvas->rectTransform()) {
        canvas->rectTransform()->ApplyLayout();
    }
}

namespace overlay {

Text* AddLabel(OverlayBase& owner, RectTransform* rect, std::string id, float fontSize,
               Color color) {
    Text* text = AddText(rect, fontSize, color);
    owner.labels.push_back({text, std::move(id)});
    return text;
}

Button* AddButton(OverlayBase& owner, RectTransform* rect, const std::string& picture,
                  std::string textId, float fontSize, Color captionColor) {
    AddImage(rect, picture);
    auto* button = rect->gameObject()->AddComponent<Button>();
    if (!textId.empty()) {
        Engine& engine = rect->gameObject()->engine();
        RectTransform* caption = AddFill(engine, "Caption", rect->transform(), 4.0f);
        AddLabel(owner, caption, std::move(textId), fontSize, captionColor);
    }
    return button;
}

}  // namespace overlay

}  // namespace aq
