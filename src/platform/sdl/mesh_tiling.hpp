#pragma once
// Repeating textures without relying on the renderer to wrap texture coordinates (not every
// SDL renderer does). Each triangle is cut along the texture's repeat lines, so every piece
// lies inside one copy of the texture, and its coordinates are moved into 0..1 there.
// Within a triangle the map from texture to screen is affine, so cutting in texture space
// and interpolating positions is exact.

#include <cstddef>
#include <vector>

#include "platform/base/math.hpp"

namespace aq {

struct TiledVertex {
    Vector2 position;
    Vector2 uv;  // 0..1 within one copy of the texture, v up as in the input
};

// Appends triangles (three vertices each) covering the mesh. Texture coordinates are
// uv * scale + offset; missing ones count as 0. Triangles with an index out of range are
// skipped. A triangle spanning more than `maxCopies` copies is drawn stretched instead, once.
void TileMesh(const std::vector<Vector2>& vertices, const std::vector<Vector2>& uvs,
              const std::vector<int>& triangles, Vector2 scale, Vector2 offset,
              std::vector<TiledVertex>& out, std::size_t maxCopies = 4096);

}  // namespace aq
