#pragma once
// Copies of pictures and texts with their tint (colour and alpha) baked in, for the software
// renderer: blitting such a copy run-length encoded is several times faster than the
// renderer's per-pixel tinted blend, which a locked button or a dark paragraph would
// otherwise pay at every frame. A copy is made only for a tint asked for in two frames
// running, since a fade changes it every frame, and is freed once not drawn for a few seconds
// or when the copies are over their byte budget (CacheBudget).

#include <SDL.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>

#include "platform/sdl/cache_budget.hpp"

namespace aq {

// Whether something has been asked for in this frame and the one before, by key: what is only
// passing through (a size or a tint in a tween) is not worth a copy.
class SteadyRequests {
  public:
    // Notes the request; true when the key was asked for in the frame before too.
    bool Steady(const std::string& key, uint64_t frame);
    void Forget(const std::string& key) { asked_.erase(key); }
    // Drops keys not asked for lately.
    void Prune(uint64_t frame);

  private:
    std::unordered_map<std::string, uint64_t> asked_;  // key: frame last asked
};

// An ARGB8888 copy of `source` (any 32-bit format; one without alpha counts as opaque) with each
// colour channel multiplied by the tint's and the alpha by the tint's alpha, as the renderer
// modulates a texture; set to blend, run-length encoded. Null when it cannot be made. The
// caller frees it.
SDL_Surface* TintSurface(SDL_Surface* source, SDL_Color tint);

class TintedCopies {
  public:
    TintedCopies() = default;
    ~TintedCopies();
    TintedCopies(const TintedCopies&) = delete;
    TintedCopies& operator=(const TintedCopies&) = delete;

    // The copy of `source`, whose pixels `key` names, with `tint` baked in; null until that
    // tint has been asked for in two frames running (draw tinted the slow way until then).
    SDL_Surface* Get(std::string_view key, SDL_Surface* source, SDL_Color tint);
    // A frame is drawn at engine time `now`: what it asks for counts as drawn.
    void BeginFrame(double now) { budget_.BeginDraw(now); }
    // Call once a frame is drawn: frees what the budget says (see CacheBudget).
    void EndFrame();
    // Between drawn frames: frees what has not been drawn for long enough by `now`; while a
    // frame is drawn (`midFrame`), only what the budget has no room for.
    void Trim(double now, bool midFrame = false);
    void Clear();
    std::size_t count() const { return copies_.size(); }
    CacheBudget& budget() { return budget_; }
    const CacheBudget& budget() const { return budget_; }

  private:
    struct Entry {
        SDL_Surface* surface = nullptr;
        CacheUse use;
    };
    std::unordered_map<std::string, Entry> copies_;
    SteadyRequests asked_;
    CacheBudget budget_{"tinted copies"};
    std::string keyScratch_;
    uint64_t frame_ = 0;
};

}  // namespace aq
