#pragma once
// Rasterises a large SVG picture in horizontal bands on several threads: the rasteriser works
// one shape at a time over the whole picture, so a window-sized card takes tens of
// milliseconds on one core. Each band is the same document with its view moved down, drawn
// at the very scale the whole would be drawn at, so the bands meet without a seam.

#include <SDL.h>

#include <string>

namespace aq {

// The picture of `svg` (a document's text) fitted to `width` x `height` as IMG_LoadSizedSVG_RW
// fits it, as an RGBA32 surface made in bands; null when it is too small to be worth it, no
// second thread can be had, or its root element is not one this can move (then rasterise it
// whole). The caller frees the surface.
SDL_Surface* RasteriseSvgInBands(const std::string& svg, int width, int height);

}  // namespace aq
