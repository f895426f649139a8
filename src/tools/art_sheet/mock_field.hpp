#pragma once
// A mock level screen built from the art alone: one biome's background, the road with a
// vehicle, the ground, a field of connected pipe tiles (some turned away, so dry pipes and
// fountains show) and the menu buttons, laid out the way the level controller lays out a field.

#include <filesystem>
#include <string>

namespace aq::art_sheet {

struct MockFieldOptions {
    std::string biome = "paris";  // file prefix under biomes/
    int width = 540;
    int height = 1080;
    int columns = 13;
    unsigned seed = 7;
    bool complete = false;  // every tile in place, fireworks and the level-complete window
};

void WriteMockField(const std::filesystem::path& artDir, const MockFieldOptions& options,
                    const std::filesystem::path& out);

// The level-selection screen: a page of level buttons (completed, open and locked), the group
// slider with its step buttons, over the background plane's texture.
void WriteMockLevels(const std::filesystem::path& artDir, const MockFieldOptions& options,
                     const std::filesystem::path& out);

}  // namespace aq::art_sheet
