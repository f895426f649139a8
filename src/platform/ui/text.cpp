#include "platform/ui/text.hpp"

#include "platform/base/text_cut.hpp"
#include "platform/draw/draw_geometry.hpp"
#include "platform/engine/draw_builder.hpp"
#include "platform/engine/game_object.hpp"
#include "platform/engine/rect_transform.hpp"

namespace aq {

void Text::Emit(DrawBuilder& out) const {
    const RectTransform* r = rectTransform();
    if (!r || text.empty()) {
        return;
    }
    const auto w = r->GetWorldCorners();
    const float scale = transform()->lossyScale().y;
    // A huge text would stall line wrapping and the font renderer: it is cut first.
    const std::string shown =
        text.size() > kMaxLabelTextBytes ? CutText(text, kMaxLabelTextBytes) : text;
    auto emit = [&](Vector2 shift, Color tint) {
        DrawCommand& c = out.Next();
        c.kind = DrawKind::Text;
        c.object = gameObject();
        c.text = shown;
        c.color = tint;
        c.alignment = alignment;
        FillQuadGeometry(
            c, {w[0].xy() + shift, w[1].xy() + shift, w[2].xy() + shift, w[3].xy() + shift});
        c.fontSize = fontSize * scale;
    };
    const Color drawn = DrawnColor();
    if (shadowColor.a > 0.0f) {
        const float d = shadowOffset * scale;
        emit({d, -d}, {shadowColor.r, shadowColor.g, shadowColor.b, shadowColor.a * drawn.a});
    }
    emit({}, drawn);
}

}  // namespace aq
