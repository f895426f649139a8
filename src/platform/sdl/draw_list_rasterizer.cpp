#include "platform/sdl/draw_list_rasterizer.hpp"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <limits>
#include <optional>
#include <string_view>

#include "platform/draw/draw_list_diff.hpp"

namespace aq {
namespace {

constexpr int kDiscDiameter = 64;
// The caches' byte budgets, in screens' worth of pixels.
constexpr double kPictureScreens = 3.0;
constexpr double kTintedScreens = 0.5;
constexpr double kTextScreens = 0.5;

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

// The rectangle a quad (corners in order around it) covers when it is upright with every
// corner on a whole pixel; none otherwise.
std::optional<SDL_Rect> WholePixelRect(const SDL_Vertex (&v)[4]) {
    for (const SDL_Vertex& p : v) {
        if (p.position.x != std::round(p.position.x) || p.position.y != std::round(p.position.y)) {
            return std::nullopt;
        }
    }
    const SDL_FPoint a = v[0].position;
    const SDL_FPoint b = v[1].position;
    const SDL_FPoint c = v[2].position;
    const SDL_FPoint d = v[3].position;
    const bool upright = (a.y == b.y && c.y == d.y && a.x == d.x && b.x == c.x) ||
                         (a.x == b.x && c.x == d.x && a.y == d.y && b.y == c.y);
    if (!upright) {
        return std::nullopt;
    }
    const float left = std::min(a.x, c.x);
    const float top = std::min(a.y, c.y);
    const float right = std::max(a.x, c.x);
    const float bottom = std::max(a.y, c.y);
    // Past what an int holds nothing is drawn the same way either; leave those to geometry.
    if (!(left > -1e8f && top > -1e8f && right < 1e8f && bottom < 1e8f)) {
        return std::nullopt;
    }
    return SDL_Rect{static_cast<int>(left), static_cast<int>(top), static_cast<int>(right - left),
                    static_cast<int>(bottom - top)};
}

// How far a label's text of this width sits from the rectangle's centre, across: aligned
// left, centred or aligned right inside it.
float TextShift(const DrawCommand& c, int textWidth) {
    const float spare = c.size.x - static_cast<float>(textWidth);
    if (c.alignment == TextAlignment::Left) {
        return -spare * 0.5f;
    }
    if (c.alignment == TextAlignment::Right) {
        return spare * 0.5f;
    }
    return 0.0f;
}

// The rectangle between edges already on whole pixels.
SDL_Rect WholeRect(float left, float top, float right, float bottom) {
    return {static_cast<int>(left), static_cast<int>(top), static_cast<int>(right - left),
            static_cast<int>(bottom - top)};
}

// One row of FillSurfaceRect's blend; the constants are locals so the loop vectorises.
void BlendRow(Uint8* __restrict p, int pixels, const Uint8 (&add)[4], Uint16 keep) {
    const Uint8 a0 = add[0];
    const Uint8 a1 = add[1];
    const Uint8 a2 = add[2];
    const Uint8 a3 = add[3];
    auto blend = [keep](Uint8 d, Uint8 plus) {
        return static_cast<Uint8>(plus + (static_cast<Uint16>(d * keep) >> 8));
    };
    for (int x = 0; x < pixels; ++x, p += 4) {
        p[0] = blend(p[0], a0);
        p[1] = blend(p[1], a1);
        p[2] = blend(p[2], a2);
        p[3] = blend(p[3], a3);
    }
}

// Fills the rectangle (clipped to the surface's clip rectangle) with the colour, blended as the
// software renderer blends untextured geometry into a window, to the bit: each byte becomes (c*a >>
// 8) + (d*(255-a) >> 8); an opaque colour is written as it is. False for a surface that is not 32
// bits a pixel, which is left to the renderer.
bool FillSurfaceRect(SDL_Surface* surface, SDL_Rect rect, SDL_Color col) {
    const SDL_PixelFormat* f = surface->format;
    if (f->BytesPerPixel != 4) {
        return false;
    }
    SDL_Rect area{};
    if (!SDL_IntersectRect(&rect, &surface->clip_rect, &area)) {
        return true;
    }
    if (col.a == 255) {
        SDL_FillRect(surface, &area, SDL_MapRGBA(f, col.r, col.g, col.b, 255));
        return true;
    }
    // Per byte of a pixel, in memory order: the colour's share, added to the kept share of
    // what is there; 16-bit products, which the compiler vectorises.
    const Uint16 keep = static_cast<Uint16>(255 - col.a);
    Uint8 add[4] = {0, 0, 0, 0};
    auto place = [&](Uint32 shift, Uint8 value) {
        add[SDL_BYTEORDER == SDL_LIL_ENDIAN ? shift / 8 : 3 - shift / 8] =
            static_cast<Uint8>((value * col.a) >> 8);
    };
    place(f->Rshift, col.r);
    place(f->Gshift, col.g);
    place(f->Bshift, col.b);
    // Alpha (or the unused byte) as the renderer blends it: the colour's alpha over it.
    place(f->Amask ? f->Ashift : 48 - f->Rshift - f->Gshift - f->Bshift, 255);
    if (SDL_MUSTLOCK(surface) && SDL_LockSurface(surface) != 0) {
        return false;
    }
    for (int y = area.y; y < area.y + area.h; ++y) {
        Uint8* p = static_cast<Uint8*>(surface->pixels) +
                   static_cast<std::ptrdiff_t>(y) * surface->pitch +
                   static_cast<std::ptrdiff_t>(area.x) * 4;
        BlendRow(p, area.w, add, keep);
    }
    if (SDL_MUSTLOCK(surface)) {
        SDL_UnlockSurface(surface);
    }
    return true;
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

namespace {

constexpr std::size_t kMostAreas = 8;

// An area by its edges, so that a union holds its parts exactly.
struct Edges {
    float left, top, right, bottom;
};

// A changed command's area: with a margin for edge pixels that smoothing and rounding reach,
// out to whole pixels. Taken before resampled pictures are taken in whole, so that neither
// can cut one afterwards.
Edges ChangedEdges(const SDL_FRect& r) {
    constexpr float kMargin = 3.0f;
    return {std::floor(r.x - kMargin), std::floor(r.y - kMargin), std::ceil(r.x + r.w + kMargin),
            std::ceil(r.y + r.h + kMargin)};
}

bool Meets(const Edges& a, const Edges& b) {
    return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

bool Inside(const Edges& r, const Edges& area) {
    return r.left >= area.left && r.right <= area.right && r.top >= area.top &&
           r.bottom <= area.bottom;
}

Edges Union(const Edges& a, const Edges& b) {
    return {std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
            std::max(a.bottom, b.bottom)};
}

float Area(const Edges& e) {
    return (e.right - e.left) * (e.bottom - e.top);
}

// Adds r to the areas: merged with every area it meets, or, with all areas taken, with the one
// that grows least.
void AddArea(std::vector<Edges>& areas, Edges r) {
    for (bool merged = true; merged;) {
        merged = false;
        for (std::size_t i = 0; i < areas.size(); ++i) {
            if (Meets(areas[i], r)) {
                r = Union(areas[i], r);
                areas.erase(areas.begin() + static_cast<std::ptrdiff_t>(i));
                merged = true;
                break;
            }
        }
    }
    if (areas.size() < kMostAreas) {
        areas.push_back(r);
        return;
    }
    std::size_t best = 0;
    float growth = std::numeric_limits<float>::infinity();
    for (std::size_t i = 0; i < areas.size(); ++i) {
        const float g = Area(Union(areas[i], r)) - Area(areas[i]);
        if (g < growth) {
            growth = g;
            best = i;
        }
    }
    const Edges grown = Union(areas[best], r);
    areas.erase(areas.begin() + static_cast<std::ptrdiff_t>(best));
    AddArea(areas, grown);
}

}  // namespace

DrawListRasterizer::DrawListRasterizer(SDL_Renderer* renderer)
    : renderer_(renderer), pictures_(renderer), texts_(renderer) {
    SDL_RendererInfo info{};
    software_ = SDL_GetRendererInfo(renderer, &info) == 0 && info.name &&
                std::string_view(info.name) == "software";
    if (software_) {
        SDL_Window* window = SDL_RenderGetWindow(renderer);
        const SDL_Surface* surface = window ? SDL_GetWindowSurface(window) : nullptr;
        outputFormat_ = surface ? surface->format->format : Uint32{SDL_PIXELFORMAT_UNKNOWN};
        texts_.KeepSurfaces(true);
        pictures_.SetSurfaceOnlyCopies(true);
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

void DrawListRasterizer::SetOutput(float left) {
    left_ = left;
    int w = 0;
    int h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    outputWidth_ = static_cast<float>(w);
    outputHeight_ = static_cast<float>(h);
    windowSurface_ = nullptr;
    if (software_ && !SDL_GetRenderTarget(renderer_)) {
        SDL_Window* window = SDL_RenderGetWindow(renderer_);
        windowSurface_ = window ? SDL_GetWindowSurface(window) : nullptr;
    }
}

void DrawListRasterizer::Prefetch(const DrawList& list, float left) {
    SetOutput(left);
    MakePictures(list);
}

void DrawListRasterizer::Draw(const DrawList& list, Color clear, const DrawList* last, float left) {
    SetOutput(left);
    const int w = static_cast<int>(outputWidth_);
    const int h = static_cast<int>(outputHeight_);
    // The window's pixels keep the last picture: only the area that changed is drawn again
    // (a stage set into a wide window is drawn whole).
    clip_.reset();
    FindStage(list);
    if (!last) {
        // A whole frame (the first, or after a resize) may want many new pictures at once.
        MakePictures(list);
    }
    // Once for every area drawn: what covers what does not depend on the clip.
    FindOccluders(list);
    const bool partial = last && left == 0.0f && windowSurface_ && windowSurface_->w == w &&
                         windowSurface_->h == h && ChangedAreas(*last, list, w, h);
    changedPixels_.clear();
    drewAll_ = !partial;
    if (!partial) {
        DrawCommands(list, clear);
    } else {
        if (areas_.empty()) {
            // Nothing to draw, but the pictures are asked for as in any frame, so that their
            // copies come and go as in a window drawn in full.
            areas_.push_back({0, 0, 0, 0});
        }
        makers_.clear();
        noteMakers_ = true;
        DrawAreas(list, clear);
        noteMakers_ = false;
        // A picture made in this frame (an exact or a tinted copy taking over) may draw the
        // unchanged commands that show it a little differently too. Those drawn in the areas
        // above took it already (it is made by the first to ask); the others are drawn again,
        // as a full frame would draw them.
        if (!makers_.empty()) {
            covered_.clear();
            for (const DrawCommand& c : list.commands) {
                if (std::any_of(makers_.begin(), makers_.end(),
                                [&](const DrawCommand* m) { return MayShowMade(c, *m); }) &&
                    !DrawnWhole(c)) {
                    covered_.push_back(&c);
                }
            }
            if (covered_.empty()) {
                // Nothing else shows what was made.
            } else if (AreasCovering(covered_, list, w, h)) {
                DrawAreas(list, clear);
            } else {
                DrawCommands(list, clear);
                drewAll_ = true;
            }
        }
    }
    pictures_.EndFrame();
    texts_.EndFrame();
    tinted_.EndFrame();
}

bool DrawListRasterizer::MayShowMade(const DrawCommand& c, const DrawCommand& maker) const {
    if (c.picture != maker.picture || c.text != maker.text) {
        return false;
    }
    // A picture on a quarter turn is copied for its size and turn alone.
    const bool quads = (c.kind == DrawKind::Sprite || c.kind == DrawKind::Image) &&
                       (maker.kind == DrawKind::Sprite || maker.kind == DrawKind::Image);
    const std::optional<UprightPlacement> a = quads ? PlaceUpright(c) : std::nullopt;
    const std::optional<UprightPlacement> b = quads ? PlaceUpright(maker) : std::nullopt;
    if (a && b) {
        return a->orientation == b->orientation && a->pixels.w == b->pixels.w &&
               a->pixels.h == b->pixels.h;
    }
    return true;
}

bool DrawListRasterizer::DrawnWhole(const DrawCommand& c) {
    const std::optional<SDL_FRect> r = PixelBounds(c);
    if (!r) {
        return false;
    }
    if (r->w <= 0.0f || r->h <= 0.0f) {
        return true;
    }
    // As an area is taken about it, cut to the output.
    const Edges e = ChangedEdges(*r);
    const float left = std::max(e.left, 0.0f);
    const float top = std::max(e.top, 0.0f);
    const float right = std::min(e.right, outputWidth_);
    const float bottom = std::min(e.bottom, outputHeight_);
    return std::any_of(changedPixels_.begin(), changedPixels_.end(), [&](const SDL_Rect& a) {
        return left >= static_cast<float>(a.x) && top >= static_cast<float>(a.y) &&
               right <= static_cast<float>(a.x + a.w) && bottom <= static_cast<float>(a.y + a.h);
    });
}

void DrawListRasterizer::DrawAreas(const DrawList& list, Color clear) {
    for (const SDL_Rect& area : areas_) {
        clip_ = area;
        DrawCommands(list, clear);
        if (area.w > 0 && area.h > 0) {
            changedPixels_.push_back(area);
        }
    }
    SDL_RenderFlush(renderer_);
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_SetClipRect(windowSurface_, nullptr);
    clip_.reset();
}

void DrawListRasterizer::BeginFrame(double now) {
    pictures_.BeginFrame(now);
    texts_.BeginFrame(now);
    tinted_.BeginFrame(now);
}

void DrawListRasterizer::Trim(double now) {
    pictures_.Trim(now);
    texts_.Trim(now);
    tinted_.Trim(now);
}

double DrawListRasterizer::NextTrimAt() const {
    return std::min({pictures_.budget().NextTrimAt(), texts_.budget().NextTrimAt(),
                     tinted_.budget().NextTrimAt()});
}

std::size_t DrawListRasterizer::TakeFreedBytes() {
    return pictures_.budget().TakeFreed() + texts_.budget().TakeFreed() +
           tinted_.budget().TakeFreed();
}

void DrawListRasterizer::SetBudgets(long pixels) {
    // In screens' worth of pixels: a level's pictures are its backdrop's layers, the field's
    // tiles in their orientations and the interface's parts, each as drawn and as a size step.
    const auto screen = static_cast<double>(PixelBytes(static_cast<int>(std::max(pixels, 1L)), 1));
    pictures_.budget().SetBudget(static_cast<std::size_t>(screen * kPictureScreens));
    tinted_.budget().SetBudget(static_cast<std::size_t>(screen * kTintedScreens));
    texts_.budget().SetBudget(static_cast<std::size_t>(screen * kTextScreens));
}

std::string DrawListRasterizer::Describe() const {
    return "pictures: " + pictures_.Describe() + " of " + Megabytes(pictures_.budget().budget()) +
           "; tinted copies: " + std::to_string(tinted_.count()) + " (" +
           Megabytes(tinted_.budget().bytes()) + " of " + Megabytes(tinted_.budget().budget()) +
           "); texts: " + std::to_string(texts_.textureCount()) + " (" +
           Megabytes(texts_.budget().bytes()) + " of " + Megabytes(texts_.budget().budget()) + ")";
}

void DrawListRasterizer::DrawCommands(const DrawList& list, Color clear) {
    const SDL_Color c = ToSdlColor(clear);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
    if (clip_) {
        SDL_RenderSetClipRect(renderer_, &*clip_);
        SDL_RenderFillRect(renderer_, &*clip_);  // a clear ignores the clip
    } else {
        SDL_RenderClear(renderer_);
    }
    const std::optional<SDL_Rect> area = clip_;
    const std::optional<SDL_Rect> onStage = stage_ ? Within(area, *stage_) : area;
    for (current_ = 0; current_ < list.commands.size(); ++current_) {
        const DrawCommand& cmd = list.commands[current_];
        if (cmd.color.a <= 0.0f) {
            continue;
        }
        if (stage_) {
            ClipTo(cmd.cutAtScreen ? onStage : area);
        }
        const uint64_t made = noteMakers_ ? madeSoFar() : 0;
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
        if (noteMakers_ && madeSoFar() != made) {
            makers_.push_back(&cmd);
        }
    }
    ClipTo(area);
}

void DrawListRasterizer::FindStage(const DrawList& list) {
    stage_.reset();
    if (list.screenWidth > 0.0f && list.screenHeight > 0.0f &&
        (list.screenWidth < outputWidth_ || list.screenHeight < outputHeight_)) {
        stage_ = SDL_Rect{static_cast<int>(std::lround(left_)),
                          static_cast<int>(std::lround(outputHeight_ - list.screenHeight)),
                          static_cast<int>(std::lround(list.screenWidth)),
                          static_cast<int>(std::lround(list.screenHeight))};
    }
}

std::optional<SDL_Rect> DrawListRasterizer::Within(const std::optional<SDL_Rect>& area,
                                                   const SDL_Rect& stage) {
    if (!area) {
        return stage;
    }
    SDL_Rect both{0, 0, 0, 0};
    return SDL_IntersectRect(&*area, &stage, &both) ? both : SDL_Rect{0, 0, 0, 0};
}

void DrawListRasterizer::ClipTo(const std::optional<SDL_Rect>& clip) {
    if (clip.has_value() == clip_.has_value() && (!clip || SDL_RectEquals(&*clip, &*clip_))) {
        return;
    }
    clip_ = clip;
    SDL_RenderSetClipRect(renderer_, clip_ ? &*clip_ : nullptr);
}

void DrawListRasterizer::FlushToWindowSurface() {
    SDL_RenderFlush(renderer_);
    SDL_SetClipRect(windowSurface_, clip_ ? &*clip_ : nullptr);
}

bool DrawListRasterizer::ChangedAreas(const DrawList& before, const DrawList& after, int width,
                                      int height) {
    const auto& a = before.commands;
    const auto& b = after.commands;
    covered_.clear();
    if (const std::optional<DrawListChanges> changes = ChangedCommands(before, after)) {
        for (const std::size_t i : changes->before) {
            covered_.push_back(&a[i]);
        }
        for (const std::size_t i : changes->after) {
            covered_.push_back(&b[i]);
        }
    } else if (a.size() == b.size()) {
        // Too many came and went to line them up. Command by command: a pixel that no changed
        // command touches, before or after, sees the same commands in the same order.
        for (std::size_t i = 0; i < a.size(); ++i) {
            if (!(a[i] == b[i])) {
                covered_.push_back(&a[i]);
                covered_.push_back(&b[i]);
            }
        }
    } else {
        // Everything from the first difference to the last.
        std::size_t head = 0;
        while (head < a.size() && head < b.size() && a[head] == b[head]) {
            ++head;
        }
        std::size_t tail = 0;
        while (tail < a.size() - head && tail < b.size() - head &&
               a[a.size() - 1 - tail] == b[b.size() - 1 - tail]) {
            ++tail;
        }
        for (std::size_t i = head; i < a.size() - tail; ++i) {
            covered_.push_back(&a[i]);
        }
        for (std::size_t i = head; i < b.size() - tail; ++i) {
            covered_.push_back(&b[i]);
        }
    }
    return AreasCovering(covered_, after, width, height);
}

bool DrawListRasterizer::AreasCovering(const std::vector<const DrawCommand*>& commands,
                                       const DrawList& list, int width, int height) {
    std::vector<Edges> areas;
    for (const DrawCommand* c : commands) {
        const std::optional<SDL_FRect> r = PixelBounds(*c);
        if (!r) {
            return false;  // all of it
        }
        if (r->w > 0.0f && r->h > 0.0f) {
            AddArea(areas, ChangedEdges(*r));
        }
    }
    // A picture scaled or turned as it is drawn samples its texture from where its clipped
    // part starts: one that an area cuts would come out a little different inside it. Such
    // pictures are taken in whole (which may take in others).
    for (bool grew = !areas.empty(); grew;) {
        grew = false;
        for (const DrawCommand& c : list.commands) {
            if (!Resampled(c)) {
                continue;
            }
            const std::optional<SDL_FRect> r = PixelBounds(c);
            if (!r || r->w <= 0.0f || r->h <= 0.0f) {
                continue;
            }
            const Edges e = {std::floor(r->x), std::floor(r->y), std::ceil(r->x + r->w),
                             std::ceil(r->y + r->h)};
            for (const Edges& area : areas) {
                if (Meets(e, area) && !Inside(e, area)) {
                    AddArea(areas, e);  // the loop over areas ends here
                    grew = true;
                    break;
                }
            }
        }
    }
    areas_.clear();
    for (const Edges& r : areas) {
        const auto w = static_cast<float>(width);
        const auto h = static_cast<float>(height);
        const int x0 = static_cast<int>(std::clamp(r.left, 0.0f, w));
        const int y0 = static_cast<int>(std::clamp(r.top, 0.0f, h));
        const int x1 = static_cast<int>(std::clamp(r.right, 0.0f, w));
        const int y1 = static_cast<int>(std::clamp(r.bottom, 0.0f, h));
        if (x1 > x0 && y1 > y0) {
            areas_.push_back({x0, y0, x1 - x0, y1 - y0});
        }
    }
    return true;
}

bool DrawListRasterizer::Outside(const DrawCommand& c, const SDL_Rect& area) {
    const std::optional<SDL_FRect> r = PixelBounds(c);
    // A turned picture's corners may reach a pixel past its box as it is rounded.
    return r && (r->x - 1.0f >= static_cast<float>(area.x + area.w) ||
                 r->x + r->w + 1.0f <= static_cast<float>(area.x) ||
                 r->y - 1.0f >= static_cast<float>(area.y + area.h) ||
                 r->y + r->h + 1.0f <= static_cast<float>(area.y));
}

bool DrawListRasterizer::Resampled(const DrawCommand& c) {
    switch (c.kind) {
        case DrawKind::Particles:
            return true;
        case DrawKind::Sprite:
        case DrawKind::Image: {
            if (c.picture.empty()) {
                return false;
            }
            const float quarters = c.rotation / 90.0f;
            return !software_ || std::fabs(quarters - std::round(quarters)) >= 1e-4f;
        }
        case DrawKind::Text:
            return c.rotation != 0.0f || c.flipX;
        case DrawKind::Mesh:
            // The background plane's tiles, once copied at their size, are blitted straight.
            return !(software_ && TilesCopiedStraight(c));
    }
    return true;
}

std::optional<SDL_FRect> DrawListRasterizer::PixelBounds(const DrawCommand& c) {
    float left = std::numeric_limits<float>::infinity();
    float top = left;
    float right = -left;
    float bottom = -left;
    auto add = [&](Vector2 p, float radius) {
        const SDL_FPoint q = ToSdl(p);
        left = std::min(left, q.x - radius);
        right = std::max(right, q.x + radius);
        top = std::min(top, q.y - radius);
        bottom = std::max(bottom, q.y + radius);
    };
    switch (c.kind) {
        case DrawKind::Sprite:
        case DrawKind::Image:
            for (const Vector2& p : c.corners) {
                add(p, 0.0f);
            }
            break;
        case DrawKind::Particles:
            for (const ParticleDot& d : c.particles) {
                add(d.center, d.size * 0.5f);
            }
            break;
        case DrawKind::Mesh:
            for (const Vector2& p : c.vertices) {
                add(p, 0.0f);
            }
            break;
        case DrawKind::Text: {
            if (c.text.empty() || !(c.size.x > 0.0f)) {
                return SDL_FRect{0, 0, 0, 0};
            }
            const TextTexture text =
                texts_.Get(c.text, c.fontSize, static_cast<int>(std::floor(c.size.x)), c.alignment);
            if (c.rotation == 0.0f && !c.flipX) {
                // Upright, as DrawText places it: only the texture's pixels are drawn.
                const float hw = 0.5f * static_cast<float>(text.width);
                const float hh = 0.5f * static_cast<float>(text.height);
                const Vector2 mid{c.center.x + TextShift(c, text.width), c.center.y};
                add({mid.x - hw, mid.y - hh}, 0.0f);
                add({mid.x + hw, mid.y + hh}, 0.0f);
                break;
            }
            // The label as drawn: its texture's size about the centre, turned any way.
            const float w = std::max(static_cast<float>(text.width), c.size.x);
            const float h = std::max(static_cast<float>(text.height), c.size.y);
            add(c.center, 0.5f * std::sqrt(w * w + h * h));
            break;
        }
    }
    if (!(left <= right) || !std::isfinite(left) || !std::isfinite(right) || !std::isfinite(top) ||
        !std::isfinite(bottom)) {
        // Nothing to cover (no dots), or a position that cannot be bounded.
        return left > right ? std::optional<SDL_FRect>(SDL_FRect{0, 0, 0, 0}) : std::nullopt;
    }
    return SDL_FRect{left, top, right - left, bottom - top};
}

std::optional<DrawListRasterizer::UprightPlacement> DrawListRasterizer::PlaceUpright(
    const DrawCommand& c) const {
    // The software renderer turns and mirrors a picture anew at every draw; pictures on quarter
    // turns (every resting tile) are kept turned instead and copied straight.
    const float quarters = c.rotation / 90.0f;
    const float nearest = std::round(quarters);
    if (!software_ || std::fabs(quarters - nearest) >= 1e-4f) {
        return std::nullopt;
    }
    const int q = ((static_cast<int>(nearest) % 4) + 4) % 4;
    UprightPlacement placed{{q, c.flipX, c.flipY}, {0, 0, 0, 0}};
    const SDL_FPoint center = ToSdl(c.center);
    const Vector2 size = q % 2 == 1 ? Vector2{c.size.y, c.size.x} : c.size;
    const SDL_FRect dst{center.x - size.x * 0.5f, center.y - size.y * 0.5f, size.x, size.y};
    if (!Overlaps(dst)) {
        return placed;
    }
    // Whole pixels with each edge rounded on its own: neighbouring tiles then meet edge to
    // edge, where truncating the corner and the size apart (as the renderer does) leaves
    // one-pixel seams. A copy already at that size is copied straight.
    const int left = static_cast<int>(std::lround(dst.x));
    const int top = static_cast<int>(std::lround(dst.y));
    placed.pixels = {left, top, static_cast<int>(std::lround(dst.x + dst.w)) - left,
                     static_cast<int>(std::lround(dst.y + dst.h)) - top};
    return placed;
}

void DrawListRasterizer::FindOccluders(const DrawList& list) {
    occluders_.clear();
    if (!windowSurface_) {
        return;
    }
    // Small ones are not worth the checks they cost every command under them.
    const float least = outputWidth_ * outputHeight_ / 64.0f;
    for (std::size_t i = 0; i < list.commands.size(); ++i) {
        const DrawCommand& c = list.commands[i];
        if ((c.kind != DrawKind::Sprite && c.kind != DrawKind::Image) ||
            ToSdlColor(c.color).a != 255 || !(c.size.x > 0.0f && c.size.y > 0.0f) ||
            !Finite(c.center) || c.size.x * c.size.y < least) {
            continue;
        }
        std::optional<SDL_Rect> solid;
        if (c.picture.empty()) {
            SDL_Vertex v[4];
            for (int k = 0; k < 4; ++k) {
                v[k].position = ToSdl(c.corners[static_cast<std::size_t>(k)]);
            }
            solid = WholePixelRect(v);
        } else if (const std::optional<UprightPlacement> placed = PlaceUpright(c)) {
            const SDL_Rect& at = placed->pixels;
            const PictureTexture exact =
                pictures_.FindExact(c.picture, at.w, at.h, placed->orientation, outputFormat_);
            if (exact.surface) {
                solid = SDL_Rect{at.x + exact.solid.x, at.y + exact.solid.y, exact.solid.w,
                                 exact.solid.h};
            }
        }
        // What is cut at a stage's edges covers only the stage.
        if (solid && stage_ && c.cutAtScreen) {
            solid = Within(solid, *stage_);
        }
        if (solid && static_cast<float>(solid->w) * static_cast<float>(solid->h) >= least) {
            occluders_.push_back({i, *solid});
        }
    }
}

void DrawListRasterizer::Uncovered(SDL_Rect area) {
    pieces_.assign(1, area);
    for (const Occluder& o : occluders_) {
        if (o.index <= current_) {
            continue;
        }
        spare_.clear();
        for (const SDL_Rect& p : pieces_) {
            SDL_Rect x{};
            if (!SDL_IntersectRect(&p, &o.area, &x)) {
                spare_.push_back(p);
                continue;
            }
            // What is left of p: the bands above and below the cover, and beside it.
            if (x.y > p.y) {
                spare_.push_back({p.x, p.y, p.w, x.y - p.y});
            }
            if (x.y + x.h < p.y + p.h) {
                spare_.push_back({p.x, x.y + x.h, p.w, p.y + p.h - x.y - x.h});
            }
            if (x.x > p.x) {
                spare_.push_back({p.x, x.y, x.x - p.x, x.h});
            }
            if (x.x + x.w < p.x + p.w) {
                spare_.push_back({x.x + x.w, x.y, p.x + p.w - x.x - x.w, x.h});
            }
        }
        pieces_.swap(spare_);
        if (pieces_.empty()) {
            return;
        }
    }
}

PictureRequest DrawListRasterizer::UprightRequest(std::string_view picture,
                                                  const UprightPlacement& placed) {
    // Asked for at the rectangle's size, as the exact copy is, so both scale from the same
    // texture and the frame does not change when the copy takes over.
    const bool sideways = placed.orientation.quarterTurns % 2 == 1;
    const SDL_Rect& p = placed.pixels;
    return {picture, static_cast<float>(sideways ? p.h : p.w),
            static_cast<float>(sideways ? p.w : p.h), placed.orientation};
}

PictureRequest DrawListRasterizer::Request(const DrawCommand& c) const {
    switch (c.kind) {
        case DrawKind::Sprite:
        case DrawKind::Image:
            if (const std::optional<UprightPlacement> placed = PlaceUpright(c)) {
                return placed->pixels.w > 0 && placed->pixels.h > 0
                           ? UprightRequest(c.picture, *placed)
                           : PictureRequest{};
            }
            return {c.picture, c.size.x, c.size.y, {}};
        case DrawKind::Mesh: {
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
            return {c.picture, c.size.x / repeatsX, c.size.y / repeatsY, {}};
        }
        case DrawKind::Particles: {
            float largest = 0.0f;
            for (const ParticleDot& d : c.particles) {
                largest = std::max(largest, d.size);
            }
            return {c.picture, largest, largest, {}};
        }
        case DrawKind::Text:
            break;
    }
    return {};
}

void DrawListRasterizer::MakePictures(const DrawList& list) {
    requests_.clear();
    for (const DrawCommand& c : list.commands) {
        const bool quad = c.kind == DrawKind::Sprite || c.kind == DrawKind::Image;
        if (c.color.a <= 0.0f || c.picture.empty() ||
            (quad && !(c.size.x > 0.0f && c.size.y > 0.0f && Finite(c.center)))) {
            continue;
        }
        if (const PictureRequest r = Request(c); !r.picture.empty()) {
            requests_.push_back(r);
        }
    }
    pictures_.Prefetch(requests_);
}

void DrawListRasterizer::DrawQuad(const DrawCommand& c) {
    if (!(c.size.x > 0.0f && c.size.y > 0.0f) || !Finite(c.center)) {
        return;
    }
    if (c.picture.empty()) {
        DrawPlainQuad(c);
        return;
    }
    if (const std::optional<UprightPlacement> placed = PlaceUpright(c)) {
        const SDL_Rect& pixels = placed->pixels;
        const Orientation o = placed->orientation;
        if (pixels.w <= 0 || pixels.h <= 0) {
            return;
        }
        const PictureTexture exact =
            pictures_.GetExact(c.picture, pixels.w, pixels.h, o, outputFormat_);
        if (exact.surface && windowSurface_) {
            if (BlitTinted(exact.surface, CopyKey(c.picture, pixels.w, pixels.h, o), c.color,
                           nullptr, pixels)) {
                return;
            }
        }
        // An opaque copy in the output's format has no alpha of its own to fade or tint with.
        if (exact.texture && (!exact.opaque || IsPlain(c.color))) {
            Tint(exact, c.color);
            SDL_RenderCopy(renderer_, exact.texture, nullptr, &pixels);
            return;
        }
        const PictureRequest r = UprightRequest(c.picture, *placed);
        const PictureTexture t = pictures_.Get(r.picture, r.width, r.height, o);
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
    const SDL_FPoint center = ToSdl(c.center);
    const SDL_FRect dst{center.x - c.size.x * 0.5f, center.y - c.size.y * 0.5f, c.size.x, c.size.y};
    // The renderer turns the whole picture before it clips: not for one outside the area.
    if (clip_ && Outside(c, *clip_)) {
        return;
    }
    // The engine turns counter-clockwise; SDL turns clockwise.
    SDL_RenderCopyExF(renderer_, t.texture, nullptr, &dst, -static_cast<double>(c.rotation),
                      nullptr, Flips(c));
}

const std::string& DrawListRasterizer::CopyKey(std::string_view picture, int width, int height,
                                               Orientation o) {
    tintKey_.assign(picture);
    tintKey_ += '=';
    tintKey_ += std::to_string(width);
    tintKey_ += 'x';
    tintKey_ += std::to_string(height);
    tintKey_ += static_cast<char>('0' + o.quarterTurns + (o.flipX ? 4 : 0) + (o.flipY ? 8 : 0));
    return tintKey_;
}

bool DrawListRasterizer::BlitTinted(SDL_Surface* s, std::string_view key, Color tint,
                                    const SDL_Rect* from, SDL_Rect at) {
    SDL_Surface* drawn = IsPlain(tint) ? s : tinted_.Get(key, s, ToSdlColor(tint));
    if (!drawn) {
        return false;
    }
    // Straight onto the window's pixels, after what the renderer has queued, leaving out what
    // a later opaque picture covers.
    FlushToWindowSurface();
    const SDL_Rect src = from ? *from : SDL_Rect{0, 0, drawn->w, drawn->h};
    Uncovered(at);
    for (SDL_Rect piece : pieces_) {
        SDL_Rect part{src.x + piece.x - at.x, src.y + piece.y - at.y, piece.w, piece.h};
        SDL_BlitSurface(drawn, &part, windowSurface_, &piece);
    }
    return true;
}

void DrawListRasterizer::DrawPlainQuad(const DrawCommand& c) {
    const SDL_Color col = ToSdlColor(c.color);
    SDL_Vertex v[4];
    for (int i = 0; i < 4; ++i) {
        v[i].position = ToSdl(c.corners[static_cast<std::size_t>(i)]);
        v[i].color = col;
        v[i].tex_coord = {0.0f, 0.0f};
    }
    // Untextured geometry blends with the renderer's draw mode, which the clear left at none:
    // a see-through colour (a panel's dim layer) must blend over what lies beneath it.
    SDL_SetRenderDrawBlendMode(renderer_, col.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    // An upright rectangle on whole pixels (a backdrop, a dim layer) is filled straight into the
    // window's pixels, with the software renderer's own blend: its triangles are many times
    // slower over a whole screen.
    if (const std::optional<SDL_Rect> r = windowSurface_ ? WholePixelRect(v) : std::nullopt) {
        if (windowSurface_->format->BytesPerPixel == 4) {
            FlushToWindowSurface();
            Uncovered(*r);
            for (const SDL_Rect& piece : pieces_) {
                FillSurfaceRect(windowSurface_, piece, col);
            }
            return;
        }
    }
    static constexpr int kQuad[6] = {0, 1, 2, 0, 2, 3};
    SDL_RenderGeometry(renderer_, nullptr, v, 4, kQuad, 6);
}

void DrawListRasterizer::DrawParticles(const DrawCommand& c) {
    if (c.particles.empty()) {
        return;
    }
    SDL_Texture* t = disc_;
    if (!c.picture.empty()) {
        const PictureRequest r = Request(c);
        t = pictures_.Get(r.picture, r.width, r.height).texture;
    }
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
        const PictureRequest r = Request(c);
        t = pictures_.Get(r.picture, r.width, r.height).texture;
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
std::optional<DrawListRasterizer::TileGrid> DrawListRasterizer::RepeatedRectGrid(
    const DrawCommand& c) {
    constexpr float kEps = 1e-3f;
    constexpr double kMostCopies = 4096.0;
    if (c.kind != DrawKind::Mesh || c.picture.empty() || c.vertices.size() != 4 ||
        c.uvs.size() != 4 || c.triangles.size() != 6) {
        return std::nullopt;
    }
    float xLo = c.vertices[0].x, xHi = xLo, yLo = c.vertices[0].y, yHi = yLo;
    for (const Vector2& v : c.vertices) {
        xLo = std::min(xLo, v.x);
        xHi = std::max(xHi, v.x);
        yLo = std::min(yLo, v.y);
        yHi = std::max(yHi, v.y);
    }
    if (!(xHi - xLo > 1.0f && yHi - yLo > 1.0f)) {
        return std::nullopt;
    }
    // Texture coordinates at the left, right, bottom and top edges; each corner must agree.
    TileGrid g{xLo, yLo, {NAN, NAN}, {NAN, NAN}, 0.0f, 0.0f};
    bool corners[2][2] = {};
    for (std::size_t i = 0; i < 4; ++i) {
        const Vector2 p = c.vertices[i];
        const int sx = std::fabs(p.x - xLo) < kEps ? 0 : std::fabs(p.x - xHi) < kEps ? 1 : -1;
        const int sy = std::fabs(p.y - yLo) < kEps ? 0 : std::fabs(p.y - yHi) < kEps ? 1 : -1;
        if (sx < 0 || sy < 0 || corners[sx][sy]) {
            return std::nullopt;
        }
        corners[sx][sy] = true;
        const float u = c.uvs[i].x * c.textureScale.x + c.textureOffset.x;
        const float v = c.uvs[i].y * c.textureScale.y + c.textureOffset.y;
        if (std::isnan(g.uAt[sx])) {
            g.uAt[sx] = u;
        } else if (std::fabs(g.uAt[sx] - u) > kEps) {
            return std::nullopt;
        }
        if (std::isnan(g.vAt[sy])) {
            g.vAt[sy] = v;
        } else if (std::fabs(g.vAt[sy] - v) > kEps) {
            return std::nullopt;
        }
    }
    // Mirrored or degenerate mappings take the general path.
    if (!(g.uAt[1] - g.uAt[0] > kEps && g.vAt[1] - g.vAt[0] > kEps) ||
        (std::ceil(g.uAt[1]) - std::floor(g.uAt[0])) *
                (std::ceil(g.vAt[1]) - std::floor(g.vAt[0])) >
            kMostCopies) {
        return std::nullopt;
    }
    g.pxPerU = (xHi - xLo) / (g.uAt[1] - g.uAt[0]);
    g.pxPerV = (yHi - yLo) / (g.vAt[1] - g.vAt[0]);
    return g;
}

template <class Piece>
void DrawListRasterizer::ForEachTilePiece(const TileGrid& g, Piece&& piece) const {
    for (float i = std::floor(g.uAt[0]); i < g.uAt[1]; i += 1.0f) {
        const float a = std::max(i, g.uAt[0]);
        const float b = std::min(i + 1.0f, g.uAt[1]);
        const float x0 = g.xLo + (a - g.uAt[0]) * g.pxPerU;
        const float x1 = g.xLo + (b - g.uAt[0]) * g.pxPerU;
        for (float j = std::floor(g.vAt[0]); j < g.vAt[1]; j += 1.0f) {
            const float lo = std::max(j, g.vAt[0]);
            const float hi = std::min(j + 1.0f, g.vAt[1]);
            const float y0 = g.yLo + (lo - g.vAt[0]) * g.pxPerV;
            const float y1 = g.yLo + (hi - g.vAt[0]) * g.pxPerV;
            TilePiece p;
            // The part of the texture: across from a - i to b - i; texture rows run down, so
            // its top is (1 - (hi - j)) of the way down.
            p.across[0] = a - i;
            p.across[1] = b - i;
            p.down[0] = 1.0f - (hi - j);
            p.down[1] = 1.0f - (lo - j);
            // Whole pixels, each edge rounded once, so neighbouring copies meet without a gap
            // wherever the tiles fall (also across a stage's margins); the whole copy the
            // piece belongs to is rounded as its pieces are.
            p.left = std::round(left_ + x0);
            p.right = std::round(left_ + x1);
            p.top = std::round(outputHeight_ - y1);
            p.bottom = std::round(outputHeight_ - y0);
            p.tile =
                WholeRect(std::round(left_ + (g.xLo + (i - g.uAt[0]) * g.pxPerU)),
                          std::round(outputHeight_ - (g.yLo + (j + 1.0f - g.vAt[0]) * g.pxPerV)),
                          std::round(left_ + (g.xLo + (i + 1.0f - g.uAt[0]) * g.pxPerU)),
                          std::round(outputHeight_ - (g.yLo + (j - g.vAt[0]) * g.pxPerV)));
            piece(p);
        }
    }
}

bool DrawListRasterizer::TilesCopiedStraight(const DrawCommand& c) {
    const std::optional<TileGrid> grid = RepeatedRectGrid(c);
    if (!grid || !windowSurface_ || !IsPlain(c.color)) {
        return false;
    }
    bool straight = true;
    ForEachTilePiece(*grid, [&](const TilePiece& p) {
        straight = straight &&
                   (p.tile.w <= 0 || p.tile.h <= 0 ||
                    pictures_.FindExact(c.picture, p.tile.w, p.tile.h, {}, outputFormat_).surface !=
                        nullptr);
    });
    return straight;
}

bool DrawListRasterizer::DrawRepeatedRect(const DrawCommand& c, SDL_Texture* t) {
    const std::optional<TileGrid> grid = RepeatedRectGrid(c);
    if (!grid) {
        return false;
    }
    int tw = 0;
    int th = 0;
    SDL_QueryTexture(t, nullptr, nullptr, &tw, &th);
    Tint(t, c.color);
    ForEachTilePiece(*grid, [&](const TilePiece& p) {
        const SDL_Rect at = WholeRect(p.left, p.top, p.right, p.bottom);
        if (windowSurface_ && BlitTilePiece(c, p.tile, at)) {
            return;
        }
        const int sx0 = static_cast<int>(std::lround(p.across[0] * static_cast<float>(tw)));
        const int sx1 = static_cast<int>(std::lround(p.across[1] * static_cast<float>(tw)));
        const int sy0 = static_cast<int>(std::lround(p.down[0] * static_cast<float>(th)));
        const int sy1 = static_cast<int>(std::lround(p.down[1] * static_cast<float>(th)));
        if (sx1 <= sx0 || sy1 <= sy0) {
            return;
        }
        const SDL_Rect src{sx0, sy0, sx1 - sx0, sy1 - sy0};
        const SDL_FRect dst{p.left, p.top, p.right - p.left, p.bottom - p.top};
        SDL_RenderCopyF(renderer_, t, &src, &dst);
    });
    return true;
}

bool DrawListRasterizer::BlitTilePiece(const DrawCommand& c, SDL_Rect tile, SDL_Rect piece) {
    if (tile.w <= 0 || tile.h <= 0 || piece.w <= 0 || piece.h <= 0) {
        return false;
    }
    const PictureTexture exact = pictures_.GetExact(c.picture, tile.w, tile.h, {}, outputFormat_);
    if (!exact.surface) {
        return false;
    }
    const SDL_Rect from{piece.x - tile.x, piece.y - tile.y, piece.w, piece.h};
    return BlitTinted(exact.surface, CopyKey(c.picture, tile.w, tile.h, {}), c.color, &from, piece);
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
    const float dx = TextShift(c, text.width);
    const float rad = c.rotation * 0.017453292519943295f;
    const Vector2 offset{dx * std::cos(rad), dx * std::sin(rad)};
    const SDL_FPoint center = ToSdl(c.center + offset);
    const float w = static_cast<float>(text.width);
    const float h = static_cast<float>(text.height);
    const SDL_FRect dst{center.x - w * 0.5f, center.y - h * 0.5f, w, h};
    if (c.rotation == 0.0f && !c.flipX) {
        if (text.surface && windowSurface_) {
            // Placed as the renderer places a copy: each of x and y cut to a whole pixel.
            const SDL_Rect at{static_cast<int>(dst.x), static_cast<int>(dst.y), text.width,
                              text.height};
            tintKey_.assign("text:");
            tintKey_ += c.text;
            tintKey_ += '\x1f';
            tintKey_ += std::to_string(c.fontSize);
            tintKey_ += 'w';
            tintKey_ += std::to_string(static_cast<int>(std::floor(c.size.x)));
            tintKey_ += static_cast<char>('0' + static_cast<int>(c.alignment));
            if (BlitTinted(text.surface, tintKey_, c.color, nullptr, at)) {
                return;
            }
        }
        SDL_RenderCopyF(renderer_, text.texture, nullptr, &dst);
    } else if (!clip_ || !Outside(c, *clip_)) {
        SDL_RenderCopyExF(renderer_, text.texture, nullptr, &dst, -static_cast<double>(c.rotation),
                          nullptr, SDL_FLIP_NONE);
    }
}

}  // namespace aq
