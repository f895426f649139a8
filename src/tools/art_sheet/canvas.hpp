#pragma once
// An off-screen drawing surface with SDL's software renderer: the same copy, rotate and
// colour-modulate operations the game's renderer uses, without a window or a display.

#include <SDL.h>

#include <filesystem>
#include <string>

#include "tools/art_sheet/art_files.hpp"

namespace aq::art_sheet {

class Canvas {
  public:
    Canvas(int w, int h);
    ~Canvas();
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    SDL_Renderer* renderer() const { return renderer_; }
    // The pixels drawn so far (RGBA32).
    SDL_Surface* surface();
    int width() const { return surface_->w; }
    int height() const { return surface_->h; }

    void Fill(Uint8 r, Uint8 g, Uint8 b, Uint8 a = 255);
    void FillRect(int x, int y, int w, int h, Uint8 r, Uint8 g, Uint8 b, Uint8 a = 255);
    // Draws `image` into `dst`, turned by `degrees` clockwise on screen about the rect's centre
    // and multiplied by the colour (r, g, b): the tint the game gives wet and dry pipes.
    void Draw(SDL_Surface* image, const SDL_Rect& dst, double degrees = 0, Uint8 r = 255,
              Uint8 g = 255, Uint8 b = 255, Uint8 a = 255);
    // The same, turned about `pivot` (relative to the rect's top-left corner).
    void DrawAbout(SDL_Surface* image, const SDL_Rect& dst, SDL_FPoint pivot, double degrees,
                   Uint8 r = 255, Uint8 g = 255, Uint8 b = 255, Uint8 a = 255);
    void Text(int x, int y, int scale, const std::string& text, Uint8 r, Uint8 g, Uint8 b);

    // Throws std::runtime_error when the PNG cannot be written.
    void SavePng(const std::filesystem::path& out);

  private:
    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
};

// Writes a surface's pixels as they are; throws std::runtime_error when it cannot.
void SavePng(SDL_Surface* surface, const std::filesystem::path& out);

}  // namespace aq::art_sheet
