#include "platform/sim/ad_overlay_parts.hpp"

#include "platform/engine/canvas.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/game_object.hpp"
#include "platform/engine/rect_transform.hpp"
#include "platform/engine/screen.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/image.hpp"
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

Text* AddLabel(OverlayBase& owner, const char* name, Transform* parent, const LabelConfig& c) {
    RectTransform* rect = AddRect(owner.gameObject()->engine(), name, parent, c.place);
    Text* text = AddText(rect, c.fontSize, c.color);
    text->alignment = c.alignment;
    text->shadowColor = c.shadow;
    if (!c.textId.empty()) {
        owner.labels.push_back({text, c.textId});
    }
    return text;
}

Button* AddButton(OverlayBase& owner, const char* name, Transform* parent, const ButtonConfig& c) {
    RectTransform* rect = AddRect(owner.gameObject()->engine(), name, parent, c.place);
    AddImage(rect, c.picture);
    auto* button = rect->gameObject()->AddComponent<Button>();
    if (!c.caption.textId.empty()) {
        AddLabel(owner, "Caption", rect->transform(), c.caption);
    }
    return button;
}

}  // namespace overlay

}  // namespace aq
