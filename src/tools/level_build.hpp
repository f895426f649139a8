#pragma once
// Builds a level the way the game does: the engine generator seeded with the level number,
// the width from the level number, then every cell's shape decided.

#include <cstdint>

#include "puzzle/create_level.hpp"

namespace aq::cli {

// Fills CreateLevel::fieldArr with level `levelNumber` at `height` rows.
void BuildLevel(CreateLevel& level, int32_t levelNumber, int32_t height);
// Decides the shape of every cell, as each tile does when it is set up.
void DefineShapes(FieldArr& field);

}  // namespace aq::cli
