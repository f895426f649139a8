#include "puzzle/carved_road.hpp"

#include <stdexcept>

namespace aq {

void CarvedRoad::AddBranch(Vector2 first) {
    branchStart_.push_back(cells_.size());
    cells_.push_back(first);
}

void CarvedRoad::ThrowNotNewest() {
    throw std::logic_error("road cells are appended to the newest branch only");
}

}  // namespace aq
