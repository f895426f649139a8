#pragma once
// "Solved in 23 turns" in the interface language, for the completion window.

#include <string>

namespace aq {

std::string TurnsText(int turns);

}  // namespace aq
