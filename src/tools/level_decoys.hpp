#pragma once
// The decoy pipe sets of the cells a level's network leaves empty, as the game's tiles make
// them: drawn from the engine's generator in tile-creation order, after the generator's draws.

#include "puzzle/field_arr.hpp"

namespace aq::cli {

// Fills every EMPTY cell of `field` (shapes already decided) from the scene's decoy catalogue.
// Throws SceneDataError when the scene file cannot be read.
void AddDecoys(FieldArr& field);

}  // namespace aq::cli
