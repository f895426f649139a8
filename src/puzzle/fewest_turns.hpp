#pragma once
// The fewest taps that solve a scrambled field: per tile, the fewest clockwise quarter turns to
// an orientation whose openings equal the generated solution's. A tile that looks the same after
// a half turn (a straight pipe) or any turn (a cross) needs fewer than its scramble says.

#include <cstdint>

#include "puzzle/pipe_block.hpp"

namespace aq {

// The clockwise quarter turns (1, 2 or 4) after which the cell's pipes open exactly as before,
// pipe by pipe.
int32_t QuarterTurnPeriod(const PipeBlock& block);

// The fewest clockwise quarter turns from a tile turned `rotatedAngle` degrees from its solution
// (0, -90, ..., -360, as the tiles keep it) back to openings equal to the solution's, for a cell
// of `period`.
int32_t FewestTurnsBack(int32_t rotatedAngle, int32_t period);

}  // namespace aq
