#include "platform/sdl/text_cache.hpp"

#include <algorithm>
#include <cmath>

#include "platform/base/log.hpp"
#include "platform/sdl/font_file.hpp"

namespace aq {
namespace {

constexpr int kMinFontSize = 4;
constexpr int kMaxFontSize = 512;

int FontSizeFor(float pixelSize) {
    return std::clamp(static_cast<int>(std::lround(pixelSize)), kMinFontSize, kMaxFontSize);
}

}  // namespace

TextCache::TextCache(SDL_Renderer* renderer) : renderer_(renderer) {}

TextCache::~TextCache() {
    for (auto& [key, entry] : textures_) {
        SDL_DestroyTexture(entry.text.texture);
        SDL_FreeSurface(entry.text.surface);
    }
    for (auto& [size, font] : fonts_) {
        TTF_CloseFont(font);
    }
}

bool TextCache::hasFont() {
    if (!fontLooked_) {
        fontLooked_ = true;
        fontFile_ = FindFontFile();
        if (fontFile_.empty()) {
            Log(std::string("no font found (install ") + kFontPackage + "): texts are not drawn");
        }
    }
    return !fontFile_.empty();
}

TTF_Font* TextCache::Font(int size) {
    auto it = fonts_.find(size);
    if (it != fonts_.end()) {
        return it->second;
    }
    TTF_Font* font = TTF_OpenFont(fontFile_.c_str(), size);
    if (!font) {
        Log("cannot open font " + fontFile_.string() + ": " + TTF_GetError());
    }
    fonts_.emplace(size, font);
    return font;
}

TextTexture TextCache::Get(std::string_view text, float pixelSize, int wrapWidth,
                           TextAlignment alignment) {
    if (text.empty() || !(pixelSize > 0.0f) || !hasFont()) {
        return {};
    }
    const int size = FontSizeFor(pixelSize);
    wrapWidth = std::max(wrapWidth, 0);
    keyScratch_.assign(text);
    keyScratch_ += '\x1f';
    keyScratch_ += std::to_string(size);
    keyScratch_ += 'w';
    keyScratch_ += std::to_string(wrapWidth);
    keyScratch_ += static_cast<char>('0' + static_cast<int>(alignment));
    auto it = textures_.find(keyScratch_);
    if (it != textures_.end()) {
        budget_.Touch(it->second.use);
        return it->second.text;
    }

    TextTexture out;
    if (TTF_Font* font = Font(size)) {
        TTF_SetFontWrappedAlign(font, alignment == TextAlignment::Left ? TTF_WRAPPED_ALIGN_LEFT
                                      : alignment == TextAlignment::Right
                                          ? TTF_WRAPPED_ALIGN_RIGHT
                                          : TTF_WRAPPED_ALIGN_CENTER);
        const std::string str(text);
        const SDL_Color white{255, 255, 255, 255};
        SDL_Surface* s = wrapWidth > 0
                             ? TTF_RenderUTF8_Blended_Wrapped(font, str.c_str(), white,
                                                              static_cast<Uint32>(wrapWidth))
                             : TTF_RenderUTF8_Blended(font, str.c_str(), white);
        if (s) {
            out.texture = SDL_CreateTextureFromSurface(renderer_, s);
            out.width = s->w;
            out.height = s->h;
            if (out.texture) {
                SDL_SetTextureBlendMode(out.texture, SDL_BLENDMODE_BLEND);
            }
            if (out.texture && keepSurfaces_) {
                SDL_SetSurfaceBlendMode(s, SDL_BLENDMODE_BLEND);
                SDL_SetSurfaceRLE(s, 1);
                out.surface = s;
            } else {
                SDL_FreeSurface(s);
            }
        }
        if (!out.texture) {
            Log("cannot render text \"" + str + "\": " + TTF_GetError());
            out = {};
        }
    }
    // Failures are kept too, so a bad text is reported once rather than every frame.
    const std::size_t bytes = PixelBytes(out.width, out.height) * (out.surface   ? 2
                                                                   : out.texture ? 1
                                                                                 : 0);
    textures_.emplace(keyScratch_, Entry{out, budget_.Use(bytes)});
    Trim(budget_.now(), true);
    return out;
}

int TextCache::LineWidth(std::string_view text, float pixelSize) {
    if (text.empty() || !(pixelSize > 0.0f) || !hasFont()) {
        return 0;
    }
    TTF_Font* font = Font(FontSizeFor(pixelSize));
    int w = 0;
    int h = 0;
    if (!font || TTF_SizeUTF8(font, std::string(text).c_str(), &w, &h) != 0) {
        return 0;
    }
    return w;
}

void TextCache::Trim(double now, bool midFrame) {
    budget_.Trim(
        textures_, now,
        [this](auto it) {
            SDL_DestroyTexture(it->second.text.texture);
            SDL_FreeSurface(it->second.text.surface);
            return textures_.erase(it);
        },
        midFrame);
}

}  // namespace aq
