#include "puzzle/road.hpp"

#include <stdexcept>

namespace aq {

void Road::AddBranch(Vector2 first) {
    branchStart_.push_back(cells_.size());
    cells_.push_back(first);
}

void Road::Append(std::size_t index, Vector2 cell) {
    if (index + 1 != branchStart_.size()) {
        throw std::logic_error("road cells are appended to the newest branch only");
    }
    cells_.push_back(cell);
}

}  // namespace aq
