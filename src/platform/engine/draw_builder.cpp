#include "platform/engine/draw_builder.hpp"

namespace aq {

DrawCommand& DrawBuilder::Next() {
    if (used_ == list_.commands.size()) {
        list_.commands.emplace_back();
    }
    DrawCommand& c = list_.commands[used_++];
    c.kind = DrawKind::Sprite;
    c.layer = layer;
    c.cameraDepth = cameraDepth;
    c.sortingOrder = 0;
    c.cutAtScreen = cutAtScreen;
    c.object = nullptr;
    c.picture.clear();
    c.text.clear();
    c.color = Color::white();
    c.corners = {};
    c.center = {};
    c.size = {};
    c.rotation = 0.0f;
    c.flipX = false;
    c.flipY = false;
    c.worldBounds = {};
    c.fontSize = 0.0f;
    c.alignment = TextAlignment::Center;
    c.vertices.clear();
    c.uvs.clear();
    c.triangles.clear();
    c.textureScale = {1.0f, 1.0f};
    c.textureOffset = {};
    c.particles.clear();
    return c;
}

void DrawBuilder::Finish() {
    list_.commands.resize(used_);
}

}  // namespace aq
