#pragma once
// The pictures the game ships: every file of the art catalogue (assets/art/manifest.json) and
// every picture the scene file names. Start-up loads each of them once, so a missing or broken
// file stops the game with its name instead of leaving a hole in a screen later.

#include <string>
#include <string_view>
#include <vector>

namespace aq {

// Picture ids ("art/pipes/tile.svg", relative to assets/), sorted and without repeats.
// `manifest` is the art catalogue's text, `scene` the scene file's. Throws SceneDataError
// naming the catalogue when it cannot be used; pictures the scene file names are strings
// ending in a picture extension, wherever they stand.
std::vector<std::string> ShippedPictures(std::string_view manifest, std::string_view scene);

// The same, read from the assets folder. Throws SceneDataError when a file cannot be read.
std::vector<std::string> LoadShippedPictures();

// True for an .svg or .png path inside the assets folder (in any letter case).
bool IsPictureName(std::string_view text);

inline constexpr std::string_view kArtCatalogueName = "assets/art/manifest.json";

}  // namespace aq
