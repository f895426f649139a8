#pragma once
// Textures for picture ids ("art/pipes/tile.svg", paths under assets/). Vector art is
// rasterised at the size it is drawn, so it stays sharp at any window size: each picture keeps
// one texture per size step (steps of a quarter octave), made when first needed and dropped
// once not drawn for a few seconds of engine time or when the cache is over its byte budget
// (CacheBudget). A picture that cannot be loaded is reported once, naming the file,
// and then drawn as nothing.

#include <SDL.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/sdl/cache_budget.hpp"
#include "platform/sdl/tinted_copies.hpp"

namespace aq {

// Loads a picture file as a 32-bit surface. SVG files are rasterised to fit `width` x `height`
// pixels keeping their aspect (0 for either: the natural size along it); other formats load at
// their own size. Null with `error` naming the file and the reason when it cannot be read or
// shows nothing. The caller frees the surface.
SDL_Surface* LoadPictureSurface(const std::filesystem::path& file, int width, int height,
                                std::string* error);

// A texture of a picture, and whether every pixel of it is opaque (it can then be copied
// without blending).
struct PictureTexture {
    SDL_Texture* texture = nullptr;  // none for a copy kept as a surface only
    bool opaque = false;
    // GetExact's copies only: the same pixels as a surface, which SDL blits faster run-length
    // encoded than its software renderer copies a texture.
    SDL_Surface* surface = nullptr;
    // GetExact's copies only: an upright rectangle of the copy where every pixel is opaque
    // (empty when none was found), so that what lies under it need not be drawn.
    SDL_Rect solid{0, 0, 0, 0};
    explicit operator bool() const { return texture != nullptr || surface != nullptr; }
};

// A picture pre-turned by quarter turns counter-clockwise after mirroring, as the software
// renderer would otherwise turn it anew at every draw.
struct Orientation {
    int quarterTurns = 0;  // 0..3
    bool flipX = false;
    bool flipY = false;
    bool operator==(const Orientation&) const = default;
};

// The surface mirrored and then turned; null when it cannot be made. The caller frees it.
SDL_Surface* OrientSurface(SDL_Surface* source, Orientation orientation);

// A picture as a draw will ask Get for it.
struct PictureRequest {
    std::string_view picture;
    float width = 0.0f;
    float height = 0.0f;
    Orientation orientation;
};

class PictureCache {
  public:
    explicit PictureCache(SDL_Renderer* renderer);
    ~PictureCache();
    PictureCache(const PictureCache&) = delete;
    PictureCache& operator=(const PictureCache&) = delete;

    // A texture of the picture good for drawing at `width` x `height` pixels (before the
    // orientation turns it), or none.
    PictureTexture Get(std::string_view picture, float width, float height,
                       Orientation orientation = {});
    // Makes the textures Get would make for these requests, rasterising them on several
    // threads at once (a first frame asks for many at once); nothing where no second thread
    // can be had, and Get then makes each as it is drawn.
    void Prefetch(const std::vector<PictureRequest>& requests);
    // A texture of exactly `width` x `height` pixels (after the orientation turns it), scaled
    // once from Get's texture as a linear scaled copy scales it at every draw, so that a
    // renderer which scales on the CPU copies it straight with the same pixels. Made only for a
    // size asked for in two frames running, since a size in a tween changes every frame: none
    // until then, and the caller draws a scaled copy of Get's texture instead. An opaque
    // picture's copy takes `opaqueFormat` when one is given: in the output's own format, an
    // untinted copy is a plain copy of rows.
    PictureTexture GetExact(std::string_view picture, int width, int height,
                            Orientation orientation = {},
                            Uint32 opaqueFormat = SDL_PIXELFORMAT_UNKNOWN);
    // GetExact's copies keep their pixels as a surface only (no texture): for a renderer that
    // blits them onto the window's own pixels, which draws a tint or a fade from Get's texture.
    void SetSurfaceOnlyCopies(bool only) { surfaceOnly_ = only; }
    // GetExact's copy if it is made already; never makes one nor counts as asking.
    PictureTexture FindExact(std::string_view picture, int width, int height,
                             Orientation orientation = {},
                             Uint32 opaqueFormat = SDL_PIXELFORMAT_UNKNOWN);
    // A frame is drawn at engine time `now`: what it asks for counts as drawn.
    void BeginFrame(double now);
    // Call once a frame is drawn: frees what the budget says (see CacheBudget).
    void EndFrame();
    // Between drawn frames: frees what has not been drawn for long enough by `now`; while a
    // frame is drawn (`midFrame`), only what the budget has no room for.
    void Trim(double now, bool midFrame = false);
    CacheBudget& budget() { return budget_; }
    const CacheBudget& budget() const { return budget_; }
    std::size_t textureCount() const { return textures_.size(); }
    // "14 size steps (3.1 MB), 60 exact copies (9.5 MB)".
    std::string Describe() const;
    // Every texture is dropped (the renderer's textures were lost, or a test wants a cold start).
    void Clear();

  private:
    struct Natural {
        int width = 0;
        int height = 0;
        bool vector = false;
        bool ok = false;
    };
    struct Entry {
        PictureTexture texture;
        CacheUse use;
        bool exact = false;
    };

    // A rasterised picture on its way to becoming a texture.
    struct Made {
        SDL_Surface* surface = nullptr;
        bool opaque = false;
        std::string error;
    };
    const Natural& NaturalSize(const std::string& picture);
    // Sets keyScratch_ to Get's key and `step` to its size step; the picture's natural size,
    // or null for a picture that cannot be loaded.
    const Natural* StepKey(std::string_view picture, float width, float height,
                           Orientation orientation, int& step);
    // The size a size step is rasterised at (0 x 0: a bitmap's own); only for what is not
    // made yet, so a draw that finds its texture pays nothing for it.
    static void StepSize(const Natural& n, int step, int& width, int& height);
    // Rasterises and turns; safe on any thread.
    static Made MakeSurface(const std::string& picture, int width, int height,
                            Orientation orientation);
    // The texture of a made picture, kept under `key`; none, said once, when it failed.
    PictureTexture Insert(const std::string& key, const std::string& picture, Made made);
    // Sets keyScratch_ to GetExact's key.
    void ExactKey(std::string_view picture, int width, int height, Orientation orientation,
                  Uint32 opaqueFormat);
    PictureTexture ScaledCopy(std::string_view picture, int width, int height,
                              Orientation orientation, Uint32 opaqueFormat);
    // Over budget with a copy of `copyBytes` counted in, the size step it was scaled from goes
    // at once when this frame draws it only through the copy: a level's backdrop would
    // otherwise be held twice until the frame ends. Called before the copy's pixels are read
    // back, so that the step, the target and the copy are never held all at once.
    void ReleaseSource(std::size_t copyBytes);

    SDL_Renderer* renderer_;
    std::unordered_map<std::string, Natural> natural_;
    std::unordered_map<std::string, Entry> textures_;  // picture + '#' + size step or '=' + size
    SteadyRequests asked_;                             // exact sizes not made yet
    CacheBudget budget_{"picture cache"};
    std::string keyScratch_;
    uint64_t frame_ = 0;
    bool copiesFail_ = false;  // the renderer cannot draw into a texture
    bool surfaceOnly_ = false;
    // While GetExact makes a copy: the key of the size step it is made from, and whether this
    // frame drew that step itself.
    bool copying_ = false;
    std::string source_;
    bool sourceDrawn_ = false;
};

}  // namespace aq
