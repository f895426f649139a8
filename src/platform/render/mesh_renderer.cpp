/*
 * Turns the mesh on the same object into one draw command. Emit takes each vertex through the
 * object's transform to world space and then to the screen, growing a world box and a screen box
 * along the way. Texture coordinates are copied unchanged; the material's scale and offset travel
 * beside them for the backend to apply.
 */
#include "platform/render/mesh_renderer.hpp"

#include <algorithm>

#include "platform/engine/camera.hpp"
#include "platform/engine/draw_builder.hpp"
#include "platform/engine/game_object.hpp"
#include "platform/render/mesh_filter.hpp"

namespace aq {

void MeshRenderer::Emit(DrawBuilder& out, const Camera& /*camera*/) const {
    const MeshFilter* filter = GetComponent<MeshFilter>();
    // Checked before out.Next(), so a missing or empty mesh adds no command.
    if (!filter || !filter->mesh || !filter->mesh->IsValid() || filter->mesh->vertices.empty()) {
        return;
    }
    const Mesh& mesh = *filter->mesh;
    const Affine& m = transform()->localToWorld();
    DrawCommand& c = out.Next();
    c.kind = DrawKind::Mesh;
    c.sortingOrder = sortingOrder;
    c.object = gameObject();
    c.picture = material.mainTexture;
    c.color = material.color;
    c.textureScale = material.mainTextureScale;
    c.textureOffset = material.mainTextureOffset;
    Bounds b;
    bool first = true;
    Vector2 lo, hi;
    for (const Vector3& v : mesh.vertices) {
        const Vector3 world = m.MultiplyPoint(v);
        const Vector2 s = out.projection.ToScreen(world);
        c.vertices.push_back(s);
        // The first vertex seeds both boxes, so they cover the vertices and no arbitrary starting
        // value.
        if (first) {
            b = {world, {}};
            lo = hi = s;
            first = false;
        } else {
            b.Encapsulate(world);
            lo = {std::min(lo.x, s.x), std::min(lo.y, s.y)};
            hi = {std::max(hi.x, s.x), std::max(hi.y, s.y)};
        }
    }
    c.uvs = mesh.uv;
    c.triangles = mesh.triangles;
    c.worldBounds = b;
    // With lo (10, 20) and hi (50, 40) the centre is (30, 30) and the size (40, 20).
    c.center = (lo + hi) * 0.5f;
    c.size = hi - lo;
    c.corners = {lo, Vector2{hi.x, lo.y}, hi, Vector2{lo.x, hi.y}};
}

}  // namespace aq
