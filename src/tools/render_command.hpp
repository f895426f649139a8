#pragma once
// aqueduct-cli render: one frame of the game screen with a level, drawn by the SDL backend in
// memory (SDL's offscreen driver and software renderer) and saved as PNG.

#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "puzzle/game_variables.hpp"
#include "scenery/scenery_prefabs.hpp"

namespace aq::cli {

int RunRender(const std::vector<std::string>& args, std::ostream& out);

// Leaves only the world pieces of `biom`, so the world creator can draw no other. False when
// the world has no background or no ground of that biome.
bool KeepOnlyBiom(WorldConfig& world, GameVariables::Biom biom);

}  // namespace aq::cli
