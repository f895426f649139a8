#pragma once
// The level of the day: each date names one of the widest levels, the same on every device and
// build. The dates are taken in runs as long as the list of those levels; each run plays all of
// them once, in an order shuffled by the seeded generator from the run's number, so a level
// comes back only after every other one has had its day.

#include <cstdint>

#include "platform/base/civil_date.hpp"

namespace aq {

// The number of columns of the levels of the day.
inline constexpr int32_t kDayLevelWidth = 13;

// The level of `date` among levels 1 to `maxLevels` of kDayLevelWidth columns; 0 when there is
// none.
int32_t DayLevelNumber(CivilDate date, int32_t maxLevels);
// Seeds the scramble of the date's level, so every player of the date has the same tiles to
// turn.
uint64_t DayScrambleSeed(CivilDate date);

}  // namespace aq
