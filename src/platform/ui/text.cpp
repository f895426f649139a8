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
    DrawCommand& c = out.Next();
    c.kind = DrawKind::Text;
    c.object = gameObject();
    // A huge text would stall line wrapping and the font renderer: it is cut first.
    c.text = text.size() > kMaxLabelTextBytes ? CutText(text, kMaxLabelTextBytes) : text;
    c.color = DrawnColor();
    c.alignment = alignment;
    const auto w = r->GetWorldCorners();
    FillQuadGeometry(c, {w[0].xy(), w[1].xy(), w[2].xy(), w[3].xy()});
    c.fontSize = fontSize * transform()->lossyScale().y;
}

}  // namespace aq
