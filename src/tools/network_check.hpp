#pragma once
// Checks that a generated network, as generated (unscrambled), is a solved level.

#include <string>

#include "puzzle/create_level.hpp"
#include "puzzle/water_flood.hpp"

namespace aq::cli {

class NetworkCheck {
  public:
    // Empty when the field is complete: no open end, water in every END cell (as many as
    // `ends`), water in every pipe, and as many single-joint cells as `ends`. Otherwise what
    // failed, in one line. The shapes must already be decided.
    std::string Check(const CreateLevel& level, const FieldArr& field);

  private:
    WaterFlood flood_;
};

}  // namespace aq::cli
