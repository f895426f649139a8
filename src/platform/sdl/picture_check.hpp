#pragma once
// Loads every picture of a list once, before the game starts: a missing or broken file then
// stops start-up with its name instead of showing as a hole when its screen first opens.

#include <string>
#include <vector>

namespace aq {

// One line per picture that cannot be used, each naming the file and why; empty when all
// load. Pictures are ids relative to the assets folder. The files are read on several threads.
std::vector<std::string> FindBrokenPictures(const std::vector<std::string>& pictures);

}  // namespace aq
