#pragma once
// Cells and directions of the field. A cell is a float vector with whole-number components:
// x the column from 0 at the left, y the row from 0 at the bottom (+y is up on screen).

#include <array>

#include "platform/base/math.hpp"

namespace aq {

// The four unit directions in the order the generator always tries them.
inline constexpr std::array<Vector2, 4> kDirections = {Vector2::down(), Vector2::right(),
                                                       Vector2::up(), Vector2::left()};
// The same directions as integer steps, for index arithmetic.
inline constexpr std::array<Vector2Int, 4> kDirectionSteps = {Vector2Int{0, -1}, Vector2Int{1, 0},
                                                              Vector2Int{0, 1}, Vector2Int{-1, 0}};

// A node cell has both coordinates even; paths are carved from node to node through the
// connector cell between them.
constexpr bool IsNodeCell(int x, int y) {
    return x % 2 == 0 && y % 2 == 0;
}

}  // namespace aq
