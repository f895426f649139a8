#pragma once
// The carved network: a list of branches, each a list of cells. Branch 0 begins with the start
// cell, every later branch with the cell it grows out of; then, per move, the connector cell
// and the node cell reached.
//
// Cells are only ever appended to the newest branch, so all branches share one array.

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "platform/base/math.hpp"

namespace aq {

class CarvedRoad {
  public:
    using Branch = std::span<const Vector2>;

    std::size_t BranchCount() const { return branchStart_.size(); }
    Branch operator[](std::size_t i) const {
        const std::size_t first = branchStart_[i];
        const std::size_t last = i + 1 < branchStart_.size() ? branchStart_[i + 1] : cells_.size();
        return Branch(cells_.data() + first, last - first);
    }
    // Opens a new branch holding one cell.
    void AddBranch(Vector2 first);
    // Appends a cell to branch `index`, which must be the newest branch (std::logic_error
    // otherwise).
    void Append(std::size_t index, Vector2 cell) {
        if (index + 1 != branchStart_.size()) {
            ThrowNotNewest();
        }
        cells_.push_back(cell);
    }
    void Reserve(std::size_t cells) { cells_.reserve(cells); }

    // Every cell of every branch, branch after branch.
    std::span<const Vector2> cells() const { return cells_; }

    class Iterator {
      public:
        Iterator(const CarvedRoad* road, std::size_t i) : road_(road), i_(i) {}
        Branch operator*() const { return (*road_)[i_]; }
        Iterator& operator++() {
            ++i_;
            return *this;
        }
        bool operator==(const Iterator& o) const { return i_ == o.i_; }

      private:
        const CarvedRoad* road_;
        std::size_t i_;
    };
    Iterator begin() const { return {this, 0}; }
    Iterator end() const { return {this, BranchCount()}; }

  private:
    [[noreturn]] static void ThrowNotNewest();

    std::vector<Vector2> cells_;
    std::vector<std::size_t> branchStart_;
};

}  // namespace aq
