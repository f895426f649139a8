#pragma once
// "Solved in 23 turns" and "Solved in 23 turns · fewest 19" in the interface language, for the
// completion window, and the level of the day's result line.

#include <string>
#include <string_view>

#include "platform/base/civil_date.hpp"

namespace aq {

std::string TurnsText(int turns);
std::string TurnsText(int turns, int fewest);

// The plain result line of a level of the day, for sharing: "Aqueduct, level of the day
// 2027-01-02: 131 turns, fewest 124" in the device language; `turns` -1 for a solve a hint
// helped, which says so instead of counting.
std::string DayShareLine(std::string_view game, CivilDate date, int turns, int fewest);

}  // namespace aq
