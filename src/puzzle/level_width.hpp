#pragma once
// The field width of a level, from its number alone: 3 columns for the first levels, growing
// with the square root of the level number up to 13. Always odd.

#include <cstdint>

namespace aq {

int32_t LevelWidth(int32_t levelNumber);

}  // namespace aq
