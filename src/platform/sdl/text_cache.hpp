#pragma once
// Interface texts rendered with SDL_ttf: one font face at many pixel sizes, and each label's
// texture kept while it is drawn, so a steady screen renders no text at all, and freed once
// not drawn for a few seconds or when the cache is over its byte budget (CacheBudget). Texts
// are rendered white and tinted when drawn.

#include <SDL.h>
#include <SDL_ttf.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <unordered_map>

#include "platform/draw/draw_list.hpp"
#include "platform/sdl/cache_budget.hpp"

namespace aq {

struct TextTexture {
    SDL_Texture* texture = nullptr;
    int width = 0;
    int height = 0;
    // With keepSurfaces only: the same white pixels as a run-length encoded surface, which
    // the software renderer's window takes by a blit faster than it copies the texture.
    SDL_Surface* surface = nullptr;
};

class TextCache {
  public:
    // Needs TTF_Init to have succeeded.
    explicit TextCache(SDL_Renderer* renderer);
    ~TextCache();
    TextCache(const TextCache&) = delete;
    TextCache& operator=(const TextCache&) = delete;

    // Whether a font was found; without one every text is drawn as nothing (said once).
    bool hasFont();
    // The text at `pixelSize`, wrapped at `wrapWidth` pixels (0: one line) and aligned.
    TextTexture Get(std::string_view text, float pixelSize, int wrapWidth, TextAlignment alignment);
    // The width of `text` on one line at `pixelSize` (what a word needs not to be broken).
    int LineWidth(std::string_view text, float pixelSize);
    // A frame is drawn at engine time `now`: what it asks for counts as drawn.
    void BeginFrame(double now) { budget_.BeginDraw(now); }
    // Call once a frame is drawn: frees what the budget says (see CacheBudget).
    void EndFrame() { Trim(budget_.now()); }
    // Between drawn frames: frees what has not been drawn for long enough by `now`; while a
    // frame is drawn (`midFrame`), only what the budget has no room for.
    void Trim(double now, bool midFrame = false);
    std::size_t textureCount() const { return textures_.size(); }
    CacheBudget& budget() { return budget_; }
    const CacheBudget& budget() const { return budget_; }
    // Keep each text's pixels as a surface too (for the software renderer); set before any Get.
    void KeepSurfaces(bool keep) { keepSurfaces_ = keep; }

  private:
    struct Entry {
        TextTexture text;
        CacheUse use;
    };
    TTF_Font* Font(int size);

    SDL_Renderer* renderer_;
    std::filesystem::path fontFile_;
    bool fontLooked_ = false;
    std::unordered_map<int, TTF_Font*> fonts_;
    std::unordered_map<std::string, Entry> textures_;
    std::string keyScratch_;
    CacheBudget budget_{"text cache"};
    bool keepSurfaces_ = false;
};

}  // namespace aq
