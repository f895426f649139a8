#pragma once
// A 5 x 7 bitmap font for the labels of the contact sheet, so the tool needs no font library.
// Letters are drawn as capitals; characters it does not know are drawn as a blank.

#include <SDL.h>

#include <string_view>

namespace aq::art_sheet {

inline constexpr int kGlyphWidth = 5;
inline constexpr int kGlyphHeight = 7;

// Width in pixels of `text` drawn at `scale` (one blank column between glyphs).
int TextWidth(std::string_view text, int scale);

// Draws `text` with its top-left corner at (x, y) in the renderer's current draw colour.
void DrawText(SDL_Renderer* renderer, int x, int y, int scale, std::string_view text);

}  // namespace aq::art_sheet
