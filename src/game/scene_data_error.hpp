#pragma once
// Scene data that cannot be used: the message names the file, the key and what was expected,
// e.g. "assets/scene.json: field.cellSize: expected a number above 0". Start-up stops on it.

#include <stdexcept>
#include <string>

namespace aq {

class SceneDataError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

}  // namespace aq
