#pragma once
// "Solved in 23 turns" and "Solved in 23 turns · fewest 19" in the interface language, for the
// completion window.

#include <string>

namespace aq {

std::string TurnsText(int turns);
std::string TurnsText(int turns, int fewest);

}  // namespace aq
