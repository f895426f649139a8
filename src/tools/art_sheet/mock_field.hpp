#pragma once
// The level screen and the level-selection screen as a player sees them, for reviewing the art
// in place: drawn by the game itself (the scene, the level generator and the field's layout)
// through the SDL backend's software renderer, with a fresh data folder.

#include <cstdint>
#include <filesystem>
#include <string>

namespace aq::art_sheet {

struct MockFieldOptions {
    // A biome's name in any letter case; empty: the biome drawn at random.
    std::string biome = "paris";
    int width = 540;
    int height = 1080;
    int32_t level = 361;
    // Every tile in place: fireworks and the level-complete window.
    bool complete = false;
};

void WriteMockField(const MockFieldOptions& options, const std::filesystem::path& out);

// The level-selection screen a new player first sees.
void WriteMockLevels(const MockFieldOptions& options, const std::filesystem::path& out);

}  // namespace aq::art_sheet
