/*
 * Places a sprite's rectangle in the world and describes it as one draw command. WorldCorners is
 * the common source: bounds() wraps its four points in a box, and Emit projects the same points to
 * the screen. An empty sprite adds no command.
 */
#include "platform/render/sprite_renderer.hpp"

#include <cmath>

#include "platform/engine/camera.hpp"
#include "platform/engine/draw_builder.hpp"
#include "platform/draw/draw_geometry.hpp"
#include "platform/engine/transform.hpp"

namespace aq {

std::array<Vector3, 4> SpriteRenderer::WorldCorners() const {
    // The pivot is a fraction of the size: a 2 by 1 sprite with pivot (0.5, 0) spans x from -1 to
    // 1 and y from 0 to 1.
    const float x0 = -sprite.pivot.x * size.x;
    const float y0 = -sprite.pivot.y * size.y;
    const float x1 = x0 + size.x;
    const float y1 = y0 + size.y;
    const Affine& m = transform()->localToWorld();
    return {m.MultiplyPoint({x0, y0, 0.0f}), m.MultiplyPoint({x1, y0, 0.0f}),
            m.MultiplyPoint({x1, y1, 0.0f}), m.MultiplyPoint({x0, y1, 0.0f})};
}

Bounds SpriteRenderer::bounds() const {
    if (sprite.empty()) {
        return {transform()->position(), {}};
    }
    const auto corners = WorldCorners();
    Bounds b{corners[0], {}};
    // All four corners are needed, since under rotation any of them may be an extreme.
    for (int i = 1; i < 4; ++i) {
        b.Encapsulate(corners[i]);
    }
    return b;
}

void SpriteRenderer::Emit(DrawBuilder& out, const Camera& /*camera*/) const {
    if (sprite.empty()) {
        return;
    }
    const auto world = WorldCorners();
    DrawCommand& c = out.Next();
    c.kind = DrawKind::Sprite;
    c.sortingOrder = sortingOrder;
    c.object = gameObject();
    c.picture = sprite.name;
    c.color = color;
    c.flipX = flipX;
    c.flipY = flipY;
    const ScreenProjection& p = out.projection;
    FillQuadGeometry(c, {p.ToScreen(world[0]), p.ToScreen(world[1]), p.ToScreen(world[2]),
                         p.ToScreen(world[3])});
    // The same box as bounds(), built from the corners already computed.
    Bounds b{world[0], {}};
    for (int i = 1; i < 4; ++i) {
        b.Encapsulate(world[i]);
    }
    c.worldBounds = b;
}

}  // namespace aq
