/*
 * Cuts textured triangles along the whole-number lines of their texture coordinates and appends
 * the pieces as a plain triangle list. TileMesh finds the range of repeats a triangle spans, clips
 * it to one column of the texture at a time and each column to one cell at a time. The polygon
 * left in a cell is shifted into 0..1 and split into triangles; positions follow the cuts by
 * interpolation.
 */
#include "platform/sdl/mesh_tiling.hpp"

#include <algorithm>
#include <array>
#include <cmath>

namespace aq {
namespace {

// Small fixed polygons: a triangle cut by four lines has at most seven corners.
struct Poly {
    std::array<TiledVertex, 9> v{};
    int n = 0;
};

TiledVertex Lerp(const TiledVertex& a, const TiledVertex& b, float t) {
    return {a.position + (b.position - a.position) * t, a.uv + (b.uv - a.uv) * t};
}

// Keeps the part of `in` where sign * (uv[axis] - bound) >= 0.
Poly Clip(const Poly& in, int axis, float bound, float sign) {
    Poly out;
    auto side = [&](const TiledVertex& p) {
        // The signed distance to the line: a sign of 1 keeps coordinates at or above the bound, -1
        // those at or below it.
        return sign * ((axis == 0 ? p.uv.x : p.uv.y) - bound);
    };
    for (int i = 0; i < in.n; ++i) {
        const TiledVertex& a = in.v[i];
        const TiledVertex& b = in.v[(i + 1) % in.n];
        const float da = side(a);
        const float db = side(b);
        if (da >= 0.0f) {
            out.v[out.n++] = a;
        }
        // Strictly across: a corner on the line is kept once, not again as a crossing.
        if ((da > 0.0f && db < 0.0f) || (da < 0.0f && db > 0.0f)) {
            // The distances have opposite signs here, so the divisor cannot be zero. With da =
            // 0.25 and db = -0.75 the crossing lies 0.25 of the way from a to b.
            out.v[out.n++] = Lerp(a, b, da / (da - db));
        }
        // One edge adds at most two corners. An edge therefore starts with at most seven stored,
        // and the nine places suffice.
        if (out.n >= static_cast<int>(out.v.size()) - 1) {
            break;
        }
    }
    return out;
}

// Area in texture units.
float PolyArea(const Poly& p) {
    float twice = 0.0f;
    for (int i = 0; i < p.n; ++i) {
        const Vector2 a = p.v[i].uv;
        const Vector2 b = p.v[(i + 1) % p.n].uv;
        // The cross products sum to twice the area, negative for one winding, hence the absolute
        // value at the end.
        twice += a.x * b.y - a.y * b.x;
    }
    return std::fabs(twice) * 0.5f;
}

}  // namespace

void TileMesh(const std::vector<Vector2>& vertices, const std::vector<Vector2>& uvs,
              const std::vector<int>& triangles, Vector2 scale, Vector2 offset,
              std::vector<TiledVertex>& out, std::size_t maxCopies) {
    const int count = static_cast<int>(vertices.size());
    auto vertex = [&](int i) {
        const Vector2 uv = i < static_cast<int>(uvs.size()) ? uvs[i] : Vector2{};
        return TiledVertex{vertices[i], {uv.x * scale.x + offset.x, uv.y * scale.y + offset.y}};
    };
    for (std::size_t t = 0; t + 2 < triangles.size(); t += 3) {
        const int i0 = triangles[t], i1 = triangles[t + 1], i2 = triangles[t + 2];
        if (i0 < 0 || i1 < 0 || i2 < 0 || i0 >= count || i1 >= count || i2 >= count) {
            continue;
        }
        Poly tri;
        tri.v[0] = vertex(i0);
        tri.v[1] = vertex(i1);
        tri.v[2] = vertex(i2);
        tri.n = 3;
        float uLo = tri.v[0].uv.x, uHi = uLo, vLo = tri.v[0].uv.y, vHi = vLo;
        for (int k = 1; k < 3; ++k) {
            uLo = std::min(uLo, tri.v[k].uv.x);
            uHi = std::max(uHi, tri.v[k].uv.x);
            vLo = std::min(vLo, tri.v[k].uv.y);
            vHi = std::max(vHi, tri.v[k].uv.y);
        }
        if (!std::isfinite(uLo + uHi + vLo + vHi)) {
            continue;
        }
        const double i0c = std::floor(uLo), j0c = std::floor(vLo);
        // Coordinates from 0.25 to 2.5 give the columns 0, 1 and 2. A range lying wholly on a
        // repeat line, such as 2 to 2, still gets one column. Doubles keep the product of huge
        // ranges from overflowing in the test below.
        const double i1c = std::max(std::ceil(static_cast<double>(uHi)), i0c + 1.0);
        const double j1c = std::max(std::ceil(static_cast<double>(vHi)), j0c + 1.0);
        if ((i1c - i0c) * (j1c - j0c) > static_cast<double>(maxCopies)) {
            // Far too many repeats to cut: one stretched copy keeps the frame bounded.
            for (int k = 0; k < 3; ++k) {
                TiledVertex v = tri.v[k];
                v.uv = {(v.uv.x - uLo) / std::max(uHi - uLo, 1e-6f),
                        (v.uv.y - vLo) / std::max(vHi - vLo, 1e-6f)};
                out.push_back(v);
            }
            continue;
        }
        for (double i = i0c; i < i1c; i += 1.0) {
            const Poly column = Clip(Clip(tri, 0, static_cast<float>(i), 1.0f), 0,
                                     static_cast<float>(i + 1.0), -1.0f);
            if (column.n < 3) {
                continue;
            }
            for (double j = j0c; j < j1c; j += 1.0) {
                const Poly cell = Clip(Clip(column, 1, static_cast<float>(j), 1.0f), 1,
                                       static_cast<float>(j + 1.0), -1.0f);
                if (cell.n < 3 || PolyArea(cell) < 1e-9f) {
                    continue;  // nothing, or a sliver along a repeat line
                }
                const Vector2 shift{static_cast<float>(i), static_cast<float>(j)};
                auto local = [&](TiledVertex v) {
                    // Interpolation can leave a cut corner a rounding error outside the cell,
                    // which would sample past the texture's edge.
                    v.uv = {std::clamp(v.uv.x - shift.x, 0.0f, 1.0f),
                            std::clamp(v.uv.y - shift.y, 0.0f, 1.0f)};
                    return v;
                };
                // Clipping a triangle leaves a convex polygon, so a fan from corner 0 covers it:
                // seven corners give five triangles.
                for (int k = 1; k + 1 < cell.n; ++k) {
                    out.push_back(local(cell.v[0]));
                    out.push_back(local(cell.v[k]));
                    out.push_back(local(cell.v[k + 1]));
                }
            }
        }
    }
}

}  // namespace aq
