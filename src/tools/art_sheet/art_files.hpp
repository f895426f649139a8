#pragma once
// The art catalogue (assets/art/manifest.json) and the checks every picture must pass before
// the game may use it: SVG features the SDL_image rasteriser draws correctly, a non-empty
// raster, hanging pictures drawn up to their hanging point, repeating textures without seams,
// and for pipe pictures openings at the exact middle of the sides they open to.

#include <SDL.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/sdl/pipe_openings.hpp"

namespace aq::art_sheet {

struct ArtEntry {
    std::string file;  // relative to the art folder, e.g. "pipes/pipe_bend.svg"
    std::string use;   // one line: what the picture is for
    int width = 0;     // reference raster size in pixels
    int height = 0;
    std::vector<Side> opens;  // pipe pictures: the sides the pipe opens to when unrotated
    bool pipe = false;        // true when `opens` was given
    bool hangs = false;       // hangs from the middle of its top edge (the bunting's pictures)
    bool tiles = false;       // a texture that repeats: opposite edges must meet seamlessly
};

struct SurfaceDeleter {
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

// Reads the manifest; throws std::runtime_error naming the file and the key on bad content.
std::vector<ArtEntry> LoadManifest(const std::filesystem::path& manifestPath);

// Every .svg under `artDir`, relative and sorted.
std::vector<std::string> ListSvgFiles(const std::filesystem::path& artDir);

// Problems with SVG features that the rasteriser ignores or draws wrongly; empty when fine.
std::vector<std::string> LintSvg(const std::string& text);

// Lints and rasterises `file` to fit w x h (aspect kept) as RGBA32. Throws std::runtime_error
// naming the file when it cannot be read, breaks a lint rule, does not load or draws nothing.
SurfacePtr LoadArt(const std::filesystem::path& file, int w, int h);

}  // namespace aq::art_sheet
