#pragma once
// Interface texts rendered with SDL_ttf: one font face at many pixel sizes, and each label's
// texture kept while it is drawn, so a steady screen renders no text at all. Texts are
// rendered white and tinted when drawn.

#include <SDL.h>
#include <SDL_ttf.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <unordered_map>

#include "platform/draw/draw_list.hpp"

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
    void EndFrame();
    std::size_t textureCount() const { return textures_.size(); }
    // Keep each text's pixels as a surface too (for the software renderer); set before any Get.
    void KeepSurfaces(bool keep) { keepSurfaces_ = keep; }

  private:
    struct Entry {
        TextTexture text;
        uint64_t lastUsed = 0;
    };
    TTF_Font* Font(int size);

    SDL_Renderer* renderer_;
    std::filesystem::path fontFile_;
    bool fontLooked_ = false;
    std::unordered_map<int, TTF_Font*> fonts_;
    std::unordered_map<std::string, Entry> textures_;
    std::string keyScratch_;
    uint64_t frame_ = 0;
    bool keepSurfaces_ = false;
};

}  // namespace aq
