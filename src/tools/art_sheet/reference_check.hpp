#pragma once
// Holds SDL_image's rasterisation of each picture against a second, independent rasteriser
// (librsvg's rsvg-convert): a picture that one of them draws differently (an unsupported
// feature, a gradient read in the wrong units) shows up as a share of differing pixels.
// Also checks that a shipped PNG is what its SVG renders to, with straight alpha.

#include <SDL.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace aq::art_sheet {

// rsvg-convert on the PATH, if any.
std::optional<std::filesystem::path> FindReferenceRasteriser();

// `svg` drawn by rsvg-convert at w x h (RGBA32); throws std::runtime_error when it fails.
SDL_Surface* RasteriseReference(const std::filesystem::path& rsvg, const std::filesystem::path& svg,
                                int w, int h);

// The share (0..1) of pixels whose colour, weighted by coverage, or coverage itself differs by
// more than `tolerance` (0..255) in some channel. Both surfaces RGBA32 of the same size.
double DifferingShare(SDL_Surface* a, SDL_Surface* b, int tolerance);

// A picture to hold against the reference, as SDL_image draws it at width x height.
struct ReferencePicture {
    std::filesystem::path svg;
    int width = 0;
    int height = 0;
    std::string name;  // shown in problems
};
// One line per picture that differs from the reference on more than `maxShare` of its pixels.
std::vector<std::string> CompareWithReference(const std::filesystem::path& rsvg,
                                              const std::vector<ReferencePicture>& pictures,
                                              double maxShare);

// A problem when `png` is not `svg` as SDL_image renders it at size x size (a stale icon, or
// one saved with colour multiplied by alpha).
std::vector<std::string> CheckRenderedPng(const std::filesystem::path& svg,
                                          const std::filesystem::path& png, int size);

}  // namespace aq::art_sheet
