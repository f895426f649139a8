#pragma once
// aqueduct-cli play: starts a level in the real scene, headless, and solves it through the
// input path, as a player would.

#include <ostream>
#include <string>
#include <vector>

namespace aq::cli {

// play --level N [--size WxH] [--data-dir DIR] [--hints]. Exit 0 when the level completed.
int RunPlay(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace aq::cli
