#pragma once
// Copies of pictures and texts with their tint (colour and alpha) baked in, for the software
// renderer: blitting such a copy run-length encoded is several times faster than the
// renderer's per-pixel tinted blend, which a locked button or a dark paragraph would
// otherwise pay at every frame. A copy is made only for a tint asked for in two frames
// running, since a fade changes it every frame, and is freed once unused for a while.

#include <SDL.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>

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
    // Call once per frame: frees copies no frame has used for a while.
    void EndFrame();
    void Clear();
    std::size_t count() const { return copies_.size(); }

  private:
    struct Entry {
        SDL_Surface* surface = nullptr;
        uint64_t lastUsed = 0;
    };
    std::unordered_map<std::string, Entry> copies_;
    SteadyRequests asked_;
    std::string keyScratch_;
    uint64_t frame_ = 0;
};

}  // namespace aq
