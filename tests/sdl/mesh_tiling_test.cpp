// Cutting a textured mesh so every piece lies within one copy of a repeating texture.

#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "platform/sdl/mesh_tiling.hpp"

namespace aq {
namespace {

float Area(const TiledVertex& a, const TiledVertex& b, const TiledVertex& c) {
    const Vector2 u = b.position - a.position;
    const Vector2 v = c.position - a.position;
    return std::fabs(u.x * v.y - u.y * v.x) * 0.5f;
}

// A 300 x 200 pixel quad with texture coordinates 0..1.
const std::vector<Vector2> kQuad = {{0, 0}, {300, 0}, {300, 200}, {0, 200}};
const std::vector<Vector2> kUv = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
const std::vector<int> kTris = {0, 1, 2, 0, 2, 3};

struct Case {
    const char* name;
    Vector2 scale;
    Vector2 offset;
};

TEST(MeshTiling, PiecesCoverTheMeshOnceAndStayInOneCopy) {
    const Case cases[] = {
        {"no repeat", {1, 1}, {0, 0}},
        {"three by two", {3, 2}, {0, 0}},
        {"offset by a fraction", {2.5f, 1.5f}, {0.25f, 0.75f}},
        {"negative offset", {1, 1}, {-0.5f, -2.5f}},
    };
    for (const Case& c : cases) {
        std::vector<TiledVertex> out;
        TileMesh(kQuad, kUv, kTris, c.scale, c.offset, out);
        ASSERT_EQ(out.size() % 3, 0u) << c.name;
        float area = 0.0f;
        for (std::size_t i = 0; i < out.size(); i += 3) {
            area += Area(out[i], out[i + 1], out[i + 2]);
            // Each piece is inside one copy, so its texture position follows from its place:
            // the repeat coordinate, less the copy the piece's centre lies in.
            const Vector2 mid =
                (out[i].position + out[i + 1].position + out[i + 2].position) / 3.0f;
            const float cu = std::floor(mid.x / 300.0f * c.scale.x + c.offset.x);
            const float cv = std::floor(mid.y / 200.0f * c.scale.y + c.offset.y);
            for (std::size_t k = i; k < i + 3; ++k) {
                const TiledVertex& v = out[k];
                EXPECT_GE(v.uv.x, 0.0f);
                EXPECT_LE(v.uv.x, 1.0f);
                EXPECT_NEAR(v.uv.x, v.position.x / 300.0f * c.scale.x + c.offset.x - cu, 1e-4f)
                    << c.name;
                EXPECT_NEAR(v.uv.y, v.position.y / 200.0f * c.scale.y + c.offset.y - cv, 1e-4f)
                    << c.name;
            }
        }
        EXPECT_NEAR(area, 300.0f * 200.0f, 0.5f) << c.name;
    }
}

TEST(MeshTiling, ThreeByTwoMakesSixCopies) {
    std::vector<TiledVertex> out;
    TileMesh(kQuad, kUv, kTris, {3, 2}, {0, 0}, out);
    // Each copy is one quad cut from both triangles along its diagonal; count the distinct
    // copies by piece centre.
    std::set<std::pair<int, int>> copies;
    for (std::size_t i = 0; i < out.size(); i += 3) {
        const Vector2 mid = (out[i].position + out[i + 1].position + out[i + 2].position) / 3.0f;
        copies.insert({static_cast<int>(mid.x / 100.0f), static_cast<int>(mid.y / 100.0f)});
    }
    EXPECT_EQ(copies.size(), 6u);
}

TEST(MeshTiling, BadIndicesAreSkippedAndHugeRepeatsStayBounded) {
    std::vector<TiledVertex> out;
    TileMesh(kQuad, kUv, {0, 1, 9, -1, 2, 3, 0, 2, 3}, {1, 1}, {0, 0}, out);
    EXPECT_EQ(out.size(), 3u);

    out.clear();
    TileMesh(kQuad, kUv, kTris, {1e6f, 1e6f}, {0, 0}, out, 4096);
    EXPECT_EQ(out.size(), 6u);  // drawn stretched, once
}

}  // namespace
}  // namespace aq
