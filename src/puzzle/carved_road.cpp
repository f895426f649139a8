#include "puzzle/road.hpp"

#include <stdexcept>

namespace aq {

void Road::AddBranch(Vector2 first) {
    branchStart_.push_back(cells_.size());
    cells_.push_back(first);
}

void Road::ThrowNotNewest() {
    throw std::logic_error("road cells are appended to the newest branch only");
}

}  // namespace aq
