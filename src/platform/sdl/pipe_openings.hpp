#pragma once
// Where a square pipe picture opens: each side's outermost pixel line must carry one opaque
// run centred on the side when the pipe opens there, and nothing when it does not. The art
// tool checks the pictures against the manifest with it, the art tests the drawn tiles against
// the game's model.

#include <SDL.h>

#include <string>
#include <vector>

namespace aq {

enum class Side { Up, Right, Down, Left };

const char* SideName(Side s);

// Checks the openings of a square pipe picture in an RGBA32 `surface`: the sides in `opens`
// carry one centred opaque run, the others nothing. Returns the problems, each naming its
// side, and, through `runWidth`, the width of the openings (0 when none).
std::vector<std::string> CheckOpenings(SDL_Surface* surface, const std::vector<Side>& opens,
                                       int* runWidth);

}  // namespace aq
