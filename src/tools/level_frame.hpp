#pragma once
// One frame of the game, drawn by the SDL backend in memory (SDL's offscreen driver and the
// software renderer, so the same pixels on every machine) and saved as PNG: the scene as the
// game builds it, the level as the generator makes it and the field as the level controller
// lays it out. The render command and the art sheet's mock screens draw through it.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "platform/device/command_line.hpp"
#include "puzzle/game_variables.hpp"
#include "scenery/scenery_prefabs.hpp"

namespace aq::cli {

struct FrameRequest {
    // None: the level-selection screen, as the game opens.
    std::optional<int32_t> level;
    // The window's size, the data folder (empty: the game's) and the interface language.
    LaunchOptions launch;
    // None: the biome drawn at random, as in the game.
    std::optional<GameVariables::Biom> biom;
    // Every tile turned back into place this many seconds before the frame.
    std::optional<float> solvedFor;
    // The first scrambled tiles of the hint order locked, as a long press locks them.
    int32_t locked = 0;
    // The first scrambled tiles of the hint order turned back into place, as hints turn them,
    // before any are locked: a field in the middle of play.
    int32_t placed = 0;
    // None: the water colour drawn at random, as in the game; else that entry of the scene's
    // water colours, so that frames can be compared.
    std::optional<std::size_t> water;
    // The how-to-play card over the level.
    bool howToPlay = false;
    // Drawn as after a finger's press, not a mouse's (the card's wording).
    bool touch = false;
    // The field zoomed by this factor at its middle, as a pinch there zooms it (so no nearer
    // than its largest cells); 1 for the normal view.
    float zoom = 1.0f;
};

// Draws the frame into `file` and answers the biome it shows. Throws std::runtime_error when the
// data folder, the pictures, the scene data or the window fail, when a solved level does not
// complete, or when the scene has no such water colour.
GameVariables::Biom DrawFrame(const FrameRequest& request, const std::string& file);

// Leaves only the world pieces of `biom`, so the world creator can draw no other. False when
// the world has no background or no ground of that biome.
bool KeepOnlyBiom(WorldConfig& world, GameVariables::Biom biom);

}  // namespace aq::cli
