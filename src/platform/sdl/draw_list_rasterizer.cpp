#include "platform/sdl/draw_list_rasterizer.hpp"

#include <algorithm>
#include <cmath>
#include <string_view>

namespace aq {
namespace {

constexpr int kDiscDiameter = 64;

Uint8 Channel(float v) {
    return static_cast<Uint8>(
        std::lround(std::clamp(std::isfinite(v) ? v : 0.0f, 0.0f, 1.0f) * 255.0f));
}

SDL_Color ToSdlColor(Color c) {
    return {Channel(c.r), Channel(c.g), Channel(c.b), Channel(c.a)};
}

void Tint(SDL_Texture* t, Color c) {
    const SDL_Color s = ToSdlColor(c);
    SDL_SetTextureColorMod(t, s.r, s.g, s.b);
    SDL_SetTextureAlphaMod(t, s.a);
}

// An opaque picture drawn opaque is copied without blending, much cheaper on the CPU.
void Tint(const PictureTexture& t, Color c) {
    Tint(t.texture, c);
    SDL_SetTextureBlendMode(
        t.texture, t.opaque && ToSdlColor(c).a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
}

SDL_RendererFlip Flips(const DrawCommand& c) {
    return static_cast<SDL_RendererFlip>((c.flipX ? SDL_FLIP_HORIZONTAL : 0) |
                                         (c.flipY ? SDL_FLIP_VERTICAL : 0));
}

bool IsPlain(Color c) {
    const SDL_Color s = ToSdlColor(c);
    return (s.r & s.g & s.b & s.a) == 255;
}

bool Finite(Vector2 v) {
    return std::isfinite(v.x) && std::isfinite(v.y);
}

}  // namespace

SDL_Surface* MakeDiscSurface(int diameter) {
    SDL_Surface* s =
        SDL_CreateRGBSurfaceWithFormat(0, diameter, diameter, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!s) {
        return nullptr;
    }
    const float r = diameter * 0.5f;
    const float soft = r * 0.35f;  // width of the fading rim
    for (int y = 0; y < diameter; ++y) {
        auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(s->pixels) +
                                                static_cast<std::ptrdiff_t>(y) * s->pitch);
        for (int x = 0; x < diameter; ++x) {
            const float dx = x + 0.5f - r;
            const float dy = y + 0.5f - r;
            const float t = std::clamp((r - std::sqrt(dx * dx + dy * dy)) / soft, 0.0f, 1.0f);
            const float a = t * t * (3.0f - 2.0f * t);
            row[x] =
                SDL_MapRGBA(s->format, 255, 255, 255, static_cast<Uint8>(std::lround(a * 255.0f)));
        }
    }
    return s;
}

DrawListRasterizer::DrawListRasterizer(SDL_Renderer* renderer)
    : renderer_(renderer), pictures_(renderer), texts_(renderer) {
    SDL_RendererInfo info{};
    software_ = SDL_GetRendererInfo(renderer, &info) == 0 && info.name &&
                std::string_view(info.name) == "software";
    if (software_) {
        SDL_Window* window = SDL_RenderGetWindow(renderer);
        const SDL_Surface* surface = window ? SDL_GetWindowSurface(window) : nullptr;
        outputFormat_ = surface ? surface->format->format : Uint32{SDL_PIXELFORMAT_UNKNOWN};
    }
    if (SDL_Surface* s = MakeDiscSurface(kDiscDiameter)) {
        disc_ = SDL_CreateTextureFromSurface(renderer_, s);
        SDL_FreeSurface(s);
        if (disc_) {
            SDL_SetTextureBlendMode(disc_, SDL_BLENDMODE_BLEND);
            SDL_SetTextureScaleMode(disc_, SDL_ScaleModeLinear);
        }
    }
}

DrawListRasterizer::~DrawListRasterizer() {
    if (disc_) {
        SDL_DestroyTexture(disc_);
    }
}

void DrawListRasterizer::Draw(const DrawList& list, Color clear, float left) {
    left_ = left;
    int w = 0;
    int h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    outputWidth_ = static_cast<float>(w);
    windowSurface_ = nullptr;
    if (software_ && !SDL_GetRenderTarget(renderer_)) {
        SDL_Window* window = SDL_RenderGetWindow(renderer_);
        windowSurface_ = window ? SDL_GetWindowSurface(window) : nullptr;
    }
    outputHeight_ = static_cast<float>(h);
    const SDL_Color c = ToSdlColor(clear);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
    SDL_RenderClear(renderer_);
    for (const DrawCommand& cmd : list.commands) {
        if (cmd.color.a <= 0.0f) {
            continue;
        }
        switch (cmd.kind) {
            case DrawKind::Sprite:
            case DrawKind::Image:
                DrawQuad(cmd);
                break;
            case DrawKind::Particles:
                DrawParticles(cmd);
                break;
            case DrawKind::Mesh:
                DrawMesh(cmd);
                break;
            case DrawKind::Text:
                DrawText(cmd);
                break;
        }
    }
    pictures_.EndFrame();
    texts_.EndFrame();
}

void DrawListRasterizer::DrawQuad(const DrawCommand& c) {
    if (!(c.size.x > 0.0f && c.size.y > 0.0f) || !Finite(c.center)) {
        return;
    }
    if (c.picture.empty()) {
        DrawPlainQuad(c);
        return;
    }
    const SDL_FPoint center = ToSdl(c.center);
    // The software renderer turns and mirrors a picture anew at every draw; pictures on quarter
    // turns (every resting tile) are kept turned instead and copied straight.
    const float quarters = c.rotation / 90.0f;
    const float nearest = std::round(quarters);
    if (software_ && std::fabs(quarters - nearest) < 1e-4f) {
        const int q = ((static_cast<int>(nearest) % 4) + 4) % 4;
        const Orientation o{q, c.flipX, c.flipY};
        const Vector2 size = q % 2 == 1 ? Vector2{c.size.y, c.size.x} : c.size;
        const SDL_FRect dst{center.x - size.x * 0.5f, center.y - size.y * 0.5f, size.x, size.y};
        if (!Overlaps(dst)) {
            return;
        }
        // Whole pixels with each edge rounded on its own: neighbouring tiles then meet edge to
        // edge, where truncating the corner and the size apart (as the renderer does) leaves
        // one-pixel seams. A copy already at that size is copied straight.
        const int left = static_cast<int>(std::lround(dst.x));
        const int top = static_cast<int>(std::lround(dst.y));
        const SDL_Rect pixels{left, top, static_cast<int>(std::lround(dst.x + dst.w)) - left,
                              static_cast<int>(std::lround(dst.y + dst.h)) - top};
        if (pixels.w <= 0 || pixels.h <= 0) {
            return;
        }
        const PictureTexture exact =
            pictures_.GetExact(c.picture, pixels.w, pixels.h, o, outputFormat_);
        if (exact.surface && windowSurface_ && IsPlain(c.color)) {
            // Straight onto the window's pixels, after what the renderer has queued.
            SDL_RenderFlush(renderer_);
            SDL_Rect at = pixels;
            SDL_BlitSurface(exact.surface, nullptr, windowSurface_, &at);
            return;
        }
        // An opaque copy in the output's format has no alpha of its own to fade or tint with.
        if (exact && (!exact.opaque || IsPlain(c.color))) {
            Tint(exact, c.color);
            SDL_RenderCopy(renderer_, exact.texture, nullptr, &pixels);
            return;
        }
        // Asked for at the rectangle's size, as the exact copy is, so both scale from the same
        // texture and the frame does not change when the copy takes over.
        const auto across = static_cast<float>(q % 2 == 1 ? pixels.h : pixels.w);
        const auto down = static_cast<float>(q % 2 == 1 ? pixels.w : pixels.h);
        const PictureTexture t = pictures_.Get(c.picture, across, down, o);
        if (!t) {
            return;
        }
        Tint(t, c.color);
        SDL_RenderCopy(renderer_, t.texture, nullptr, &pixels);
        return;
    }
    const PictureTexture t = pictures_.Get(c.picture, c.size.x, c.size.y);
    if (!t) {
        return;
    }
    Tint(t, c.color);
    const SDL_FRect dst{center.x - c.size.x * 0.5f, center.y - c.size.y * 0.5f, c.size.x, c.size.y};
    // The engine turns counter-clockwise; SDL turns clockwise.
    SDL_RenderCopyExF(renderer_, t.texture, nullptr, &dst, -static_cast<double>(c.rotation),
                      nullptr, Flips(c));
}

void DrawListRasterizer::DrawPlainQuad(const DrawCommand& c) {
    const SDL_Color col = ToSdlColor(c.color);
    SDL_Vertex v[4];
    for (int i = 0; i < 4; ++i) {
        v[i].position = ToSdl(c.corners[static_cast<std::size_t>(i)]);
        v[i].color = col;
        v[i].tex_coord = {0.0f, 0.0f};
    }
    static constexpr int kQuad[6] = {0, 1, 2, 0, 2, 3};
    // Untextured geometry blends with the renderer's draw mode, which the clear left at none:
    // a see-through colour (a panel's dim layer) must blend over what lies beneath it.
    SDL_SetRenderDrawBlendMode(renderer_, col.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_RenderGeometry(renderer_, nullptr, v, 4, kQuad, 6);
}

void DrawListRasterizer::DrawParticles(const DrawCommand& c) {
    if (c.particles.empty()) {
        return;
    }
    float largest = 0.0f;
    for (const ParticleDot& d : c.particles) {
        largest = std::max(largest, d.size);
    }
    SDL_Texture* t = c.picture.empty() ? disc_ : pictures_.Get(c.picture, largest, largest).texture;
    if (!t) {
        return;
    }
    SDL_SetTextureColorMod(t, 255, 255, 255);
    SDL_SetTextureAlphaMod(t, 255);
    vertices_.clear();
    indices_.clear();
    for (const ParticleDot& d : c.particles) {
        if (!(d.size > 0.0f) || d.color.a <= 0.0f || !Finite(d.center)) {
            continue;
        }
        const SDL_FPoint p = ToSdl(d.center);
        const float r = d.size * 0.5f;
        const SDL_Color col = ToSdlColor(d.color);
        const int base = static_cast<int>(vertices_.size());
        vertices_.push_back({{p.x - r, p.y - r}, col, {0.0f, 0.0f}});
        vertices_.push_back({{p.x + r, p.y - r}, col, {1.0f, 0.0f}});
        vertices_.push_back({{p.x + r, p.y + r}, col, {1.0f, 1.0f}});
        vertices_.push_back({{p.x - r, p.y + r}, col, {0.0f, 1.0f}});
        for (int k : {0, 1, 2, 0, 2, 3}) {
            indices_.push_back(base + k);
        }
    }
    if (!indices_.empty()) {
        SDL_RenderGeometry(renderer_, t, vertices_.data(), static_cast<int>(vertices_.size()),
                           indices_.data(), static_cast<int>(indices_.size()));
    }
}

void DrawListRasterizer::DrawMesh(const DrawCommand& c) {
    if (c.vertices.empty() || c.triangles.empty()) {
        return;
    }
    SDL_Texture* t = nullptr;
    if (!c.picture.empty()) {
        // One copy of the texture covers the mesh's size divided by its repeats.
        float uLo = 1e30f, uHi = -1e30f, vLo = 1e30f, vHi = -1e30f;
        for (const Vector2& uv : c.uvs) {
            uLo = std::min(uLo, uv.x);
            uHi = std::max(uHi, uv.x);
            vLo = std::min(vLo, uv.y);
            vHi = std::max(vHi, uv.y);
        }
        const float repeatsX = std::max(std::fabs((uHi - uLo) * c.textureScale.x), 1e-3f);
        const float repeatsY = std::max(std::fabs((vHi - vLo) * c.textureScale.y), 1e-3f);
        t = pictures_.Get(c.picture, c.size.x / repeatsX, c.size.y / repeatsY).texture;
        if (!t) {
            return;
        }
        SDL_SetTextureColorMod(t, 255, 255, 255);
        SDL_SetTextureAlphaMod(t, 255);
    }
    if (software_ && t && DrawRepeatedRect(c, t)) {
        return;
    }
    tiled_.clear();
    TileMesh(c.vertices, c.uvs, c.triangles, c.textureScale, c.textureOffset, tiled_);
    if (tiled_.empty()) {
        return;
    }
    const SDL_Color col = ToSdlColor(c.color);
    vertices_.clear();
    for (const TiledVertex& v : tiled_) {
        // Texture rows run down in SDL and up in the engine's coordinates.
        vertices_.push_back({ToSdl(v.position), col, {v.uv.x, 1.0f - v.uv.y}});
    }
    SDL_RenderGeometry(renderer_, t, vertices_.data(), static_cast<int>(vertices_.size()), nullptr,
                       0);
}

// A mesh that is an upright rectangle with its texture upright too (the background plane) is
// drawn as plain copies of the texture, which the software renderer does far faster than
// textured triangles. False, drawing nothing, for any other mesh.
bool DrawListRasterizer::DrawRepeatedRect(const DrawCommand& c, SDL_Texture* t) {
    constexpr float kEps = 1e-3f;
    constexpr double kMostCopies = 4096.0;
    if (c.vertices.size() != 4 || c.uvs.size() != 4 || c.triangles.size() != 6) {
        return false;
    }
    float xLo = c.vertices[0].x, xHi = xLo, yLo = c.vertices[0].y, yHi = yLo;
    for (const Vector2& v : c.vertices) {
        xLo = std::min(xLo, v.x);
        xHi = std::max(xHi, v.x);
        yLo = std::min(yLo, v.y);
        yHi = std::max(yHi, v.y);
    }
    if (!(xHi - xLo > 1.0f && yHi - yLo > 1.0f)) {
        return false;
    }
    // Texture coordinates at the left, right, bottom and top edges; each corner must agree.
    float uAt[2] = {NAN, NAN};
    float vAt[2] = {NAN, NAN};
    bool corners[2][2] = {};
    for (std::size_t i = 0; i < 4; ++i) {
        const Vector2 p = c.vertices[i];
        const int sx = std::fabs(p.x - xLo) < kEps ? 0 : std::fabs(p.x - xHi) < kEps ? 1 : -1;
        const int sy = std::fabs(p.y - yLo) < kEps ? 0 : std::fabs(p.y - yHi) < kEps ? 1 : -1;
        if (sx < 0 || sy < 0 || corners[sx][sy]) {
            return false;
        }
        corners[sx][sy] = true;
        const float u = c.uvs[i].x * c.textureScale.x + c.textureOffset.x;
        const float v = c.uvs[i].y * c.textureScale.y + c.textureOffset.y;
        if (std::isnan(uAt[sx])) {
            uAt[sx] = u;
        } else if (std::fabs(uAt[sx] - u) > kEps) {
            return false;
        }
        if (std::isnan(vAt[sy])) {
            vAt[sy] = v;
        } else if (std::fabs(vAt[sy] - v) > kEps) {
            return false;
        }
    }
    // Mirrored or degenerate mappings take the general path.
    if (!(uAt[1] - uAt[0] > kEps && vAt[1] - vAt[0] > kEps) ||
        (std::ceil(uAt[1]) - std::floor(uAt[0])) * (std::ceil(vAt[1]) - std::floor(vAt[0])) >
            kMostCopies) {
        return false;
    }
    int tw = 0;
    int th = 0;
    SDL_QueryTexture(t, nullptr, nullptr, &tw, &th);
    Tint(t, c.color);
    const float pxPerU = (xHi - xLo) / (uAt[1] - uAt[0]);
    const float pxPerV = (yHi - yLo) / (vAt[1] - vAt[0]);
    for (float i = std::floor(uAt[0]); i < uAt[1]; i += 1.0f) {
        const float a = std::max(i, uAt[0]);
        const float b = std::min(i + 1.0f, uAt[1]);
        const float x0 = xLo + (a - uAt[0]) * pxPerU;
        const float x1 = xLo + (b - uAt[0]) * pxPerU;
        for (float j = std::floor(vAt[0]); j < vAt[1]; j += 1.0f) {
            const float lo = std::max(j, vAt[0]);
            const float hi = std::min(j + 1.0f, vAt[1]);
            const float y0 = yLo + (lo - vAt[0]) * pxPerV;
            const float y1 = yLo + (hi - vAt[0]) * pxPerV;
            // Texture rows run down: the top of this piece is (1 - (hi - j)) of the way down.
            const int sx0 = static_cast<int>(std::lround((a - i) * static_cast<float>(tw)));
            const int sx1 = static_cast<int>(std::lround((b - i) * static_cast<float>(tw)));
            const int sy0 =
                static_cast<int>(std::lround((1.0f - (hi - j)) * static_cast<float>(th)));
            const int sy1 =
                static_cast<int>(std::lround((1.0f - (lo - j)) * static_cast<float>(th)));
            if (sx1 <= sx0 || sy1 <= sy0) {
                continue;
            }
            const SDL_Rect src{sx0, sy0, sx1 - sx0, sy1 - sy0};
            const SDL_FRect dst{left_ + x0, outputHeight_ - y1, x1 - x0, y1 - y0};
            SDL_RenderCopyF(renderer_, t, &src, &dst);
        }
    }
    return true;
}

void DrawListRasterizer::DrawText(const DrawCommand& c) {
    if (c.text.empty() || !(c.size.x > 0.0f) || !Finite(c.center)) {
        return;
    }
    const TextTexture text =
        texts_.Get(c.text, c.fontSize, static_cast<int>(std::floor(c.size.x)), c.alignment);
    if (!text.texture) {
        return;
    }
    Tint(text.texture, c.color);
    // Placed inside the label's rectangle: aligned across, centred up and down, turned with it.
    float dx = 0.0f;
    const float spare = c.size.x - static_cast<float>(text.width);
    if (c.alignment == TextAlignment::Left) {
        dx = -spare * 0.5f;
    } else if (c.alignment == TextAlignment::Right) {
        dx = spare * 0.5f;
    }
    const float rad = c.rotation * 0.017453292519943295f;
    const Vector2 offset{dx * std::cos(rad), dx * std::sin(rad)};
    const SDL_FPoint center = ToSdl(c.center + offset);
    const float w = static_cast<float>(text.width);
    const float h = static_cast<float>(text.height);
    const SDL_FRect dst{center.x - w * 0.5f, center.y - h * 0.5f, w, h};
    if (c.rotation == 0.0f && !c.flipX) {
        SDL_RenderCopyF(renderer_, text.texture, nullptr, &dst);
    } else {
        SDL_RenderCopyExF(renderer_, text.texture, nullptr, &dst, -static_cast<double>(c.rotation),
                          nullptr, SDL_FLIP_NONE);
    }
}

}  // namespace aq
