#include "platform/sdl/picture_cache.hpp"

#include <SDL_image.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <optional>
#include <system_error>
#include <thread>
#include <vector>

#include "platform/base/log.hpp"
#include "platform/engine/resources.hpp"
#include "platform/sdl/svg_bands.hpp"
#include "platform/sdl/svg_limits.hpp"
#include "platform/sdl/svg_root.hpp"
#include "platform/sdl/svg_structure.hpp"

namespace aq {
namespace {

// Quarter-octave steps: a texture is at most 19% larger than needed and a resize that changes
// the drawn size by less than that reuses it.
constexpr float kStepsPerOctave = 4.0f;
constexpr int kMaxTextureSide = 4096;
constexpr unsigned kMostThreads = 8;

bool IsSvg(const std::filesystem::path& file) {
    std::string ext = file.extension().string();
    std::transform(ext.begin(), ext.end(), ext.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return ext == ".svg";
}

// Whether no pixel shows (0), some do (1), or every pixel is opaque (2).
int Coverage(SDL_Surface* s) {
    if (SDL_MUSTLOCK(s)) {
        SDL_LockSurface(s);
    }
    bool clear = true;
    bool solid = true;
    const auto* rows = static_cast<const uint8_t*>(s->pixels);
    for (int y = 0; y < s->h; ++y) {
        const auto* row =
            reinterpret_cast<const uint32_t*>(rows + static_cast<std::ptrdiff_t>(y) * s->pitch);
        for (int x = 0; x < s->w; ++x) {
            const uint32_t a = row[x] >> 24;  // ARGB8888
            clear = clear && a == 0;
            solid = solid && a == 255;
        }
    }
    if (SDL_MUSTLOCK(s)) {
        SDL_UnlockSurface(s);
    }
    return clear ? 0 : solid ? 2 : 1;
}

// The value of attribute `name` in the root element `tag` ("" when absent).
std::string_view Attribute(std::string_view tag, std::string_view name) {
    for (std::size_t at = tag.find(name); at != std::string_view::npos;
         at = tag.find(name, at + 1)) {
        const bool starts = at > 0 && std::isspace(static_cast<unsigned char>(tag[at - 1]));
        std::size_t i = at + name.size();
        while (i < tag.size() && std::isspace(static_cast<unsigned char>(tag[i]))) {
            ++i;
        }
        if (!starts || i >= tag.size() || tag[i] != '=') {
            continue;
        }
        i = tag.find_first_of("\"'", i);
        if (i == std::string_view::npos) {
            return {};
        }
        const std::size_t end = tag.find(tag[i], i + 1);
        return end == std::string_view::npos ? std::string_view{} : tag.substr(i + 1, end - i - 1);
    }
    return {};
}

// The size an SVG declares on its root element (width and height, else the view box), read
// without rasterising it; nothing when it does not say in plain pixels.
bool DeclaredSvgSize(const std::filesystem::path& file, int& width, int& height) {
    std::ifstream in(file, std::ios::binary);
    std::string head(4096, '\0');
    in.read(head.data(), static_cast<std::streamsize>(head.size()));
    head.resize(static_cast<std::size_t>(in.gcount()));
    const std::size_t open = head.find("<svg");
    const std::size_t close = open == std::string::npos ? open : head.find('>', open);
    if (close == std::string::npos) {
        return false;
    }
    const std::string_view tag = std::string_view(head).substr(open, close - open);
    float w = SvgPixelLength(Attribute(tag, "width"));
    float h = SvgPixelLength(Attribute(tag, "height"));
    if (w <= 0.0f || h <= 0.0f) {
        const std::optional<std::array<float, 4>> box = SvgViewBox(Attribute(tag, "viewBox"));
        if (!box) {
            return false;
        }
        w = (*box)[2];
        h = (*box)[3];
    }
    if (!(w > 0.0f && h > 0.0f && w < 1e6f && h < 1e6f)) {
        return false;
    }
    width = static_cast<int>(std::ceil(w));
    height = static_cast<int>(std::ceil(h));
    return true;
}

// An upright rectangle of opaque pixels about the middle of an ARGB8888 surface: the opaque
// run across the middle row, grown up and down while whole rows of it stay opaque. A card
// with rounded corners gives all but its corners; empty when the middle is not opaque.
SDL_Rect SolidArea(SDL_Surface* s) {
    const auto opaque = [s](int x, int y) {
        const auto* row = reinterpret_cast<const uint32_t*>(
            static_cast<const uint8_t*>(s->pixels) + static_cast<std::ptrdiff_t>(y) * s->pitch);
        return row[x] >> 24 == 255;
    };
    const int cx = s->w / 2;
    const int cy = s->h / 2;
    if (s->format->format != SDL_PIXELFORMAT_ARGB8888 || s->w <= 0 || s->h <= 0 ||
        !opaque(cx, cy)) {
        return {0, 0, 0, 0};
    }
    int x0 = cx;
    int x1 = cx + 1;
    while (x0 > 0 && opaque(x0 - 1, cy)) {
        --x0;
    }
    while (x1 < s->w && opaque(x1, cy)) {
        ++x1;
    }
    const auto rowSolid = [&](int y) {
        for (int x = x0; x < x1; ++x) {
            if (!opaque(x, y)) {
                return false;
            }
        }
        return true;
    };
    int y0 = cy;
    int y1 = cy + 1;
    while (y0 > 0 && rowSolid(y0 - 1)) {
        --y0;
    }
    while (y1 < s->h && rowSolid(y1)) {
        ++y1;
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

char OrientationTag(Orientation o) {
    return static_cast<char>('0' + o.quarterTurns % 4 + (o.flipX ? 4 : 0) + (o.flipY ? 8 : 0));
}

}  // namespace

SDL_Surface* LoadPictureSurface(const std::filesystem::path& file, int width, int height,
                                std::string* error) {
    auto fail = [&](const std::string& why) -> SDL_Surface* {
        if (error) {
            *error = "cannot load picture " + file.string() + ": " + why;
        }
        return nullptr;
    };
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec)) {
        if (ec == std::errc::permission_denied) {
            return fail("it cannot be read (permission denied)");
        }
        return fail(std::filesystem::exists(file, ec) ? "it is not a file" : "no such file");
    }
    if (access(file.c_str(), R_OK) != 0) {
        return fail("it cannot be read");
    }
    const auto bytes = std::filesystem::file_size(file, ec);
    if (ec || bytes == 0) {
        return fail(ec ? "it cannot be read" : "the file is empty");
    }
    SDL_Surface* loaded = nullptr;
    if (IsSvg(file)) {
        // Refused before a byte of a file too large for a picture is read.
        if (bytes > SvgLimits::kMaxBytes) {
            return fail("the file has " + std::to_string(bytes) + " bytes, more than the " +
                        std::to_string(SvgLimits::kMaxBytes) + " a picture may have");
        }
        std::size_t size = 0;
        void* data = SDL_LoadFile(file.c_str(), &size);
        if (!data) {
            return fail(std::string("it cannot be read (") + SDL_GetError() + ")");
        }
        const std::string text(static_cast<const char*>(data), size);
        SDL_free(data);
        if (const std::string bounds = SvgOutOfBounds(text); !bounds.empty()) {
            return fail(bounds);
        }
        if (const std::string structure = SvgStructureProblem(text); !structure.empty()) {
            return fail(structure);
        }
        loaded = RasteriseSvgInBands(text, width, height);
        if (!loaded) {
            SDL_RWops* rw = SDL_RWFromConstMem(text.data(), static_cast<int>(text.size()));
            loaded = rw ? IMG_LoadSizedSVG_RW(rw, width, height) : nullptr;
            if (rw) {
                SDL_RWclose(rw);
            }
        }
    } else {
        SDL_RWops* rw = SDL_RWFromFile(file.c_str(), "rb");
        if (!rw) {
            return fail(std::string("it cannot be read (") + SDL_GetError() + ")");
        }
        loaded = IMG_Load_RW(rw, 0);
        SDL_RWclose(rw);
    }
    if (!loaded) {
        // SDL_image's own words follow ours, never stand alone.
        return fail(std::string("it is not a picture that can be drawn (") + IMG_GetError() + ")");
    }
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(loaded);
    if (!argb) {
        return fail(SDL_GetError());
    }
    if (argb->w <= 0 || argb->h <= 0 || Coverage(argb) == 0) {
        SDL_FreeSurface(argb);
        return fail("the picture draws nothing");
    }
    return argb;
}

SDL_Surface* OrientSurface(SDL_Surface* source, Orientation o) {
    const int q = ((o.quarterTurns % 4) + 4) % 4;
    const int w = source->w;
    const int h = source->h;
    const bool sideways = q % 2 == 1;
    SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, sideways ? h : w, sideways ? w : h, 32,
                                                      SDL_PIXELFORMAT_ARGB8888);
    if (!out) {
        return nullptr;
    }
    const auto* src = static_cast<const uint8_t*>(source->pixels);
    auto* dst = static_cast<uint8_t*>(out->pixels);
    for (int y = 0; y < h; ++y) {
        const auto* row =
            reinterpret_cast<const uint32_t*>(src + static_cast<std::ptrdiff_t>(y) * source->pitch);
        for (int x = 0; x < w; ++x) {
            // Mirror first, then turn counter-clockwise on screen (rows run down).
            const int mx = o.flipX ? w - 1 - x : x;
            const int my = o.flipY ? h - 1 - y : y;
            int dx = mx;
            int dy = my;
            switch (q) {
                case 1:
                    dx = my;
                    dy = w - 1 - mx;
                    break;
                case 2:
                    dx = w - 1 - mx;
                    dy = h - 1 - my;
                    break;
                case 3:
                    dx = h - 1 - my;
                    dy = mx;
                    break;
                default:
                    break;
            }
            reinterpret_cast<uint32_t*>(dst + static_cast<std::ptrdiff_t>(dy) * out->pitch)[dx] =
                row[x];
        }
    }
    return out;
}

PictureCache::PictureCache(SDL_Renderer* renderer) : renderer_(renderer) {}

PictureCache::~PictureCache() {
    Clear();
}

void PictureCache::Clear() {
    for (auto& [key, entry] : textures_) {
        SDL_DestroyTexture(entry.texture.texture);
        SDL_FreeSurface(entry.texture.surface);
    }
    textures_.clear();
    asked_ = {};
    budget_.Reset();
}

// The bytes a texture of the cache holds, and its surface's as if unencoded.
std::size_t HeldBytes(const PictureTexture& t) {
    int w = 0;
    int h = 0;
    SDL_QueryTexture(t.texture, nullptr, nullptr, &w, &h);
    return PixelBytes(w, h) + (t.surface ? PixelBytes(t.surface->w, t.surface->h) : 0);
}

const PictureCache::Natural& PictureCache::NaturalSize(const std::string& picture) {
    auto it = natural_.find(picture);
    if (it != natural_.end()) {
        return it->second;
    }
    Natural n;
    const auto path = AssetPath(picture);
    std::string error;
    if (!path) {
        error = "cannot load picture " + picture + ": not a path inside the assets folder";
    } else if (IsSvg(*path) && DeclaredSvgSize(*path, n.width, n.height)) {
        // Only the aspect is needed now; the first draw rasterises (and checks) the picture.
        n.vector = true;
        n.ok = true;
    } else if (SDL_Surface* s = LoadPictureSurface(*path, 0, 0, &error)) {
        n = {s->w, s->h, IsSvg(*path), true};
        SDL_FreeSurface(s);
    }
    if (!n.ok) {
        Log(error);
    }
    return natural_.emplace(picture, n).first->second;
}

const PictureCache::Natural* PictureCache::StepKey(std::string_view picture, float width,
                                                   float height, Orientation orientation,
                                                   int& step) {
    keyScratch_.assign(picture);
    const Natural& n = NaturalSize(keyScratch_);
    if (!n.ok) {
        return nullptr;
    }
    // Enough pixels for both drawn sides; bitmaps have one size only.
    step = 0;
    if (n.vector) {
        const float scale = std::max(
            {width / static_cast<float>(n.width), height / static_cast<float>(n.height), 1e-3f});
        step = static_cast<int>(std::ceil(std::log2(scale) * kStepsPerOctave - 1e-4f));
    }
    keyScratch_ += '#';
    keyScratch_ += std::to_string(step);
    if (!(orientation == Orientation{})) {
        keyScratch_ += '@';
        keyScratch_ += OrientationTag(orientation);
    }
    return &n;
}

void PictureCache::StepSize(const Natural& n, int step, int& width, int& height) {
    width = 0;
    height = 0;
    if (n.vector) {
        const float stepped = std::exp2(static_cast<float>(step) / kStepsPerOctave);
        const float fit =
            static_cast<float>(kMaxTextureSide) / static_cast<float>(std::max(n.width, n.height));
        const float s = std::min(stepped, fit);
        width = std::max(1, static_cast<int>(std::ceil(static_cast<float>(n.width) * s)));
        height = std::max(1, static_cast<int>(std::ceil(static_cast<float>(n.height) * s)));
    }
}

PictureCache::Made PictureCache::MakeSurface(const std::string& picture, int width, int height,
                                             Orientation orientation) {
    Made made;
    SDL_Surface* surface = LoadPictureSurface(*AssetPath(picture), width, height, &made.error);
    if (surface && !(orientation == Orientation{})) {
        SDL_Surface* turned = OrientSurface(surface, orientation);
        SDL_FreeSurface(surface);
        surface = turned;
        if (!surface) {
            made.error = "cannot turn " + picture + ": " + SDL_GetError();
        }
    }
    if (surface) {
        made.opaque = Coverage(surface) == 2;
    }
    made.surface = surface;
    return made;
}

PictureTexture PictureCache::Insert(const std::string& key, const std::string& picture, Made made) {
    PictureTexture out;
    if (made.surface) {
        out.opaque = made.opaque;
        out.texture = SDL_CreateTextureFromSurface(renderer_, made.surface);
        SDL_FreeSurface(made.surface);
        if (!out.texture) {
            made.error = "cannot make a texture of " + picture + ": " + SDL_GetError();
        }
    }
    if (!out.texture) {
        Log(made.error);
        natural_[picture].ok = false;  // report once, then draw nothing
        return {};
    }
    SDL_SetTextureBlendMode(out.texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(out.texture, SDL_ScaleModeLinear);
    textures_.emplace(key, Entry{out, budget_.Use(HeldBytes(out)), false});
    Trim(budget_.now(), true);
    return out;
}

PictureTexture PictureCache::Get(std::string_view picture, float width, float height,
                                 Orientation orientation) {
    int step = 0;
    const Natural* n =
        picture.empty() ? nullptr : StepKey(picture, width, height, orientation, step);
    if (!n) {
        return {};
    }
    auto it = textures_.find(keyScratch_);
    if (copying_) {
        // Asked for as the source of an exact copy: that is no draw of it.
        source_ = keyScratch_;
        sourceDrawn_ = it != textures_.end() && it->second.use.lastDraw == budget_.draw();
    }
    if (it != textures_.end()) {
        if (!copying_) {
            budget_.Touch(it->second.use);
        }
        return it->second.texture;
    }
    int w = 0;
    int h = 0;
    StepSize(*n, step, w, h);
    const std::string key = keyScratch_;
    const std::string name(picture);
    return Insert(key, name, MakeSurface(name, w, h, orientation));
}

void PictureCache::Prefetch(const std::vector<PictureRequest>& requests) {
    struct Job {
        std::string key;
        std::string picture;
        int width;
        int height;
        Orientation orientation;
        Made made;
    };
    std::vector<Job> jobs;
    for (const PictureRequest& r : requests) {
        int step = 0;
        const Natural* n = r.picture.empty()
                               ? nullptr
                               : StepKey(r.picture, r.width, r.height, r.orientation, step);
        if (!n || textures_.count(keyScratch_) != 0 ||
            std::any_of(jobs.begin(), jobs.end(),
                        [&](const Job& j) { return j.key == keyScratch_; })) {
            continue;
        }
        int w = 0;
        int h = 0;
        StepSize(*n, step, w, h);
        jobs.push_back({keyScratch_, std::string(r.picture), w, h, r.orientation, {}});
    }
    if (jobs.size() < 2) {
        return;  // nothing to share out: the draw makes it
    }
    // The largest first, so that no thread is left with a big one at the end.
    std::sort(jobs.begin(), jobs.end(), [](const Job& a, const Job& b) {
        return static_cast<long>(a.width) * a.height > static_cast<long>(b.width) * b.height;
    });
    // Held while the workers run: SDL makes and frees its shared format records under a lock
    // as their count of users rises from and falls to zero.
    SDL_PixelFormat* held[] = {SDL_AllocFormat(SDL_PIXELFORMAT_ARGB8888),
                               SDL_AllocFormat(SDL_PIXELFORMAT_RGBA32)};
    std::atomic<std::size_t> next{0};
    // Each picture becomes a texture (on this thread) as soon as it is made, so that no more
    // than one rasterised surface per thread waits at a time.
    const auto done = std::make_unique<std::atomic<bool>[]>(jobs.size());
    std::size_t inserted = 0;
    auto insertDone = [&] {
        for (std::size_t i = 0; i < jobs.size(); ++i) {
            if (jobs[i].picture.empty() || !done[i].load(std::memory_order_acquire)) {
                continue;
            }
            Insert(jobs[i].key, jobs[i].picture, std::move(jobs[i].made));
            jobs[i].picture.clear();
            ++inserted;
        }
    };
    auto work = [&](bool main) {
        for (std::size_t i = next++; i < jobs.size(); i = next++) {
            Job& j = jobs[i];
            j.made = MakeSurface(j.picture, j.width, j.height, j.orientation);
            done[i].store(true, std::memory_order_release);
            if (main) {
                insertDone();
            }
        }
    };
    std::vector<std::thread> pool;
    const unsigned threads =
        std::min<unsigned>(std::clamp(std::thread::hardware_concurrency(), 1u, kMostThreads) - 1,
                           static_cast<unsigned>(jobs.size()) - 1);
    try {
        for (unsigned t = 0; t < threads; ++t) {
            pool.emplace_back(work, false);
        }
    } catch (const std::system_error&) {
    }
    if (!pool.empty()) {
        work(true);
        for (std::thread& t : pool) {
            t.join();
        }
        insertDone();
    }
    for (SDL_PixelFormat* format : held) {
        SDL_FreeFormat(format);
    }
}

PictureTexture PictureCache::GetExact(std::string_view picture, int width, int height,
                                      Orientation orientation, Uint32 opaqueFormat) {
    if (picture.empty() || copiesFail_ || width <= 0 || height <= 0 || width > kMaxTextureSide ||
        height > kMaxTextureSide) {
        return {};
    }
    ExactKey(picture, width, height, orientation, opaqueFormat);
    auto it = textures_.find(keyScratch_);
    if (it != textures_.end()) {
        budget_.Touch(it->second.use);
        return it->second.texture;
    }
    if (!asked_.Steady(keyScratch_, frame_)) {
        return {};
    }
    std::string key = keyScratch_;  // Get below reuses the scratch
    asked_.Forget(key);
    copying_ = true;
    const PictureTexture made = ScaledCopy(picture, width, height, orientation, opaqueFormat);
    copying_ = false;
    if (made) {
        textures_.emplace(std::move(key), Entry{made, budget_.Use(HeldBytes(made)), true});
        Trim(budget_.now(), true);
    }
    return made;
}

void PictureCache::ReleaseSource(std::size_t copyBytes) {
    const auto source = textures_.find(source_);
    if (source == textures_.end() || sourceDrawn_ ||
        budget_.bytes() + copyBytes <= budget_.budget()) {
        return;
    }
    budget_.Evict(source->second.use);
    SDL_DestroyTexture(source->second.texture.texture);
    SDL_FreeSurface(source->second.texture.surface);
    textures_.erase(source);
}

void PictureCache::ExactKey(std::string_view picture, int width, int height,
                            Orientation orientation, Uint32 opaqueFormat) {
    keyScratch_.assign(picture);
    keyScratch_ += '=';
    keyScratch_ += std::to_string(width);
    keyScratch_ += 'x';
    keyScratch_ += std::to_string(height);
    keyScratch_ += '@';
    keyScratch_ += OrientationTag(orientation);
    keyScratch_ += std::to_string(opaqueFormat);
}

PictureTexture PictureCache::FindExact(std::string_view picture, int width, int height,
                                       Orientation orientation, Uint32 opaqueFormat) {
    ExactKey(picture, width, height, orientation, opaqueFormat);
    const auto it = textures_.find(keyScratch_);
    return it == textures_.end() ? PictureTexture{} : it->second.texture;
}

PictureTexture PictureCache::ScaledCopy(std::string_view picture, int width, int height,
                                        Orientation orientation, Uint32 opaqueFormat) {
    const bool sideways = orientation.quarterTurns % 2 != 0;
    const auto w = static_cast<float>(width);
    const auto h = static_cast<float>(height);
    const PictureTexture source = Get(picture, sideways ? h : w, sideways ? w : h, orientation);
    if (!source) {
        return {};
    }
    Uint32 sourceFormat = 0;
    SDL_QueryTexture(source.texture, &sourceFormat, nullptr, nullptr, nullptr);
    const Uint32 format = source.opaque && opaqueFormat != SDL_PIXELFORMAT_UNKNOWN
                              ? opaqueFormat
                              : sourceFormat;
    // A target kept only to be read back takes the source's own format, so that the renderer
    // scales straight into it; the reading converts to the copy's format.
    PictureTexture out{SDL_CreateTexture(renderer_, surfaceOnly_ ? sourceFormat : format,
                                         SDL_TEXTUREACCESS_TARGET, width, height),
                       source.opaque};
    if (!out.texture) {
        Log("pictures are scaled at every draw: " + std::string(SDL_GetError()));
        copiesFail_ = true;
        return {};
    }
    // A plain linear scaled copy, without the tint or blending the draws add.
    SDL_BlendMode blend = SDL_BLENDMODE_BLEND;
    Uint8 r = 255, g = 255, b = 255, a = 255;
    SDL_GetTextureBlendMode(source.texture, &blend);
    SDL_GetTextureColorMod(source.texture, &r, &g, &b);
    SDL_GetTextureAlphaMod(source.texture, &a);
    SDL_SetTextureBlendMode(source.texture, SDL_BLENDMODE_NONE);
    SDL_SetTextureColorMod(source.texture, 255, 255, 255);
    SDL_SetTextureAlphaMod(source.texture, 255);
    SDL_Texture* previous = SDL_GetRenderTarget(renderer_);
    bool ok = SDL_SetRenderTarget(renderer_, out.texture) == 0 &&
              SDL_RenderCopy(renderer_, source.texture, nullptr, nullptr) == 0 &&
              SDL_RenderFlush(renderer_) == 0;
    SDL_SetTextureBlendMode(source.texture, blend);
    SDL_SetTextureColorMod(source.texture, r, g, b);
    SDL_SetTextureAlphaMod(source.texture, a);
    if (ok) {
        const std::size_t copyBytes = PixelBytes(width, height) * (surfaceOnly_ ? 1 : 2);
        ReleaseSource(copyBytes);
        out.surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, format);
        ok = out.surface && SDL_RenderReadPixels(renderer_, nullptr, format, out.surface->pixels,
                                                 out.surface->pitch) == 0;
    }
    const std::string why = ok ? "" : SDL_GetError();
    SDL_SetRenderTarget(renderer_, previous);
    if (!ok) {
        Log("pictures are scaled at every draw: " + why);
        SDL_DestroyTexture(out.texture);
        SDL_FreeSurface(out.surface);
        copiesFail_ = true;
        return {};
    }
    if (surfaceOnly_) {
        SDL_DestroyTexture(out.texture);
        out.texture = nullptr;
    } else {
        SDL_SetTextureBlendMode(out.texture, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(out.texture, SDL_ScaleModeLinear);
    }
    SDL_SetSurfaceBlendMode(out.surface, out.opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_SetSurfaceRLE(out.surface, 1);
    out.solid = out.opaque ? SDL_Rect{0, 0, width, height} : SolidArea(out.surface);
    return out;
}

void PictureCache::BeginFrame(double now) {
    budget_.BeginDraw(now);
}

void PictureCache::EndFrame() {
    ++frame_;
    asked_.Prune(frame_);
    Trim(budget_.now());
}

void PictureCache::Trim(double now, bool midFrame) {
    budget_.Trim(
        textures_, now,
        [this](auto it) {
            SDL_DestroyTexture(it->second.texture.texture);
            SDL_FreeSurface(it->second.texture.surface);
            return textures_.erase(it);
        },
        midFrame);
}

std::string PictureCache::Describe() const {
    std::size_t steps = 0;
    std::size_t stepBytes = 0;
    std::size_t exact = 0;
    std::size_t exactBytes = 0;
    for (const auto& [key, entry] : textures_) {
        (entry.exact ? exact : steps) += 1;
        (entry.exact ? exactBytes : stepBytes) += entry.use.bytes;
    }
    return std::to_string(steps) + " size steps (" + Megabytes(stepBytes) + "), " +
           std::to_string(exact) + " exact copies (" + Megabytes(exactBytes) + ")";
}

}  // namespace aq
