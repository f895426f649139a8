/*
 * Draws into a 32-bit RGBA surface in memory through a software renderer bound to it, and saves
 * the pixels as PNG. Drawing calls may wait in the renderer's queue, so surface() and SavePng()
 * make it finish before the pixels are read. Pictures come in as surfaces, become a texture for a
 * single copy, and stay the caller's. Failures to create, convert or write throw
 * std::runtime_error with the library's message.
 */
#include "tools/art_sheet/canvas.hpp"

#include <SDL_image.h>

#include <stdexcept>

#include "tools/art_sheet/tiny_font.hpp"

namespace aq::art_sheet {

Canvas::Canvas(int w, int h) {
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    if (!surface_) {
        throw std::runtime_error(std::string("cannot create a canvas: ") + SDL_GetError());
    }
    renderer_ = SDL_CreateSoftwareRenderer(surface_);
    if (!renderer_) {
        // The destructor does not run when a constructor throws, so the surface is freed by hand.
        SDL_FreeSurface(surface_);
        throw std::runtime_error(std::string("cannot create a renderer: ") + SDL_GetError());
    }
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
}

Canvas::~Canvas() {
    // The renderer goes first because it draws into the surface.
    SDL_DestroyRenderer(renderer_);
    SDL_FreeSurface(surface_);
}

SDL_Surface* Canvas::surface() {
    SDL_RenderFlush(renderer_);
    return surface_;
}

void Canvas::Fill(Uint8 r, Uint8 g, Uint8 b, Uint8 a) {
    SDL_SetRenderDrawColor(renderer_, r, g, b, a);
    // Clearing overwrites alpha instead of blending, so Fill(0, 0, 0, 0) leaves a fully
    // transparent canvas.
    SDL_RenderClear(renderer_);
}

void Canvas::FillRect(int x, int y, int w, int h, Uint8 r, Uint8 g, Uint8 b, Uint8 a) {
    SDL_SetRenderDrawColor(renderer_, r, g, b, a);
    SDL_Rect rect{x, y, w, h};
    SDL_RenderFillRect(renderer_, &rect);
}

void Canvas::Draw(SDL_Surface* image, const SDL_Rect& dst, double degrees, Uint8 r, Uint8 g,
                  Uint8 b, Uint8 a) {
    DrawAbout(image, dst, SDL_FPoint{dst.w / 2.0f, dst.h / 2.0f}, degrees, r, g, b, a);
}

void Canvas::DrawAbout(SDL_Surface* image, const SDL_Rect& dst, SDL_FPoint pivot, double degrees,
                       Uint8 r, Uint8 g, Uint8 b, Uint8 a) {
    SDL_Texture* tex = SDL_CreateTextureFromSurface(renderer_, image);
    if (!tex) {
        throw std::runtime_error(std::string("cannot make a texture: ") + SDL_GetError());
    }
    SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
    // The modulation multiplies: white pixels take the colour (r, g, b) itself, and 255 in each
    // channel changes nothing.
    SDL_SetTextureColorMod(tex, r, g, b);
    SDL_SetTextureAlphaMod(tex, a);
    // Float rectangles and pivot: with whole pixels the centre of an odd-sized picture is
    // rounded, and a quarter turn shifts it by a pixel, opening a gap at the cell edge.
    const SDL_FRect fdst{static_cast<float>(dst.x), static_cast<float>(dst.y),
                         static_cast<float>(dst.w), static_cast<float>(dst.h)};
    SDL_RenderCopyExF(renderer_, tex, nullptr, &fdst, degrees, &pivot, SDL_FLIP_NONE);
    SDL_DestroyTexture(tex);
}

void Canvas::Text(int x, int y, int scale, const std::string& text, Uint8 r, Uint8 g, Uint8 b) {
    SDL_SetRenderDrawColor(renderer_, r, g, b, 255);
    DrawText(renderer_, x, y, scale, text);
}

void Canvas::SavePng(const std::filesystem::path& out) {
    // Finishes the queued drawing, as surface() does, before the pixels are written.
    SDL_RenderPresent(renderer_);
    art_sheet::SavePng(surface_, out);
}

void SavePng(SDL_Surface* surface, const std::filesystem::path& out) {
    if (IMG_SavePNG(surface, out.string().c_str()) != 0) {
        throw std::runtime_error(out.string() + ": cannot write the PNG: " + IMG_GetError());
    }
}

}  // namespace aq::art_sheet
