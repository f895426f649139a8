#pragma once
// aqueduct-cli render: one frame of the game screen with a level, drawn by the SDL backend in
// memory (SDL's offscreen driver and software renderer) and saved as PNG.

#include <ostream>
#include <string>
#include <vector>

namespace aq::cli {

int RunRender(const std::vector<std::string>& args, std::ostream& out);

}  // namespace aq::cli
