#include "platform/ui/image.hpp"

#include "platform/engine/draw_builder.hpp"
#include "platform/draw/draw_geometry.hpp"
#include "platform/engine/game_object.hpp"
#include "platform/engine/rect_transform.hpp"

namespace aq {

void Image::Emit(DrawBuilder& out) const {
    const RectTransform* r = rectTransform();
    if (!r) {
        return;
    }
    DrawCommand& c = out.Next();
    c.kind = DrawKind::Image;
    c.object = gameObject();
    c.picture = sprite.name;
    c.color = DrawnColor();
    const auto w = r->GetWorldCorners();
    FillQuadGeometry(c, {w[0].xy(), w[1].xy(), w[2].xy(), w[3].xy()});
}

}  // namespace aq
