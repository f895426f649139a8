#pragma once
// The generator's scratch grid: one Block per cell, indexed [x, y], alive for one carving.

#include <cstdint>
#include <vector>

#include "puzzle/block.hpp"

namespace aq {

class GameField {
  public:
    GameField() = default;
    GameField(int32_t width, int32_t height)
        : width_(width < 0 ? 0 : width),
          height_(height < 0 ? 0 : height),
          blocks_(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_)) {}

    int32_t width() const { return width_; }
    int32_t height() const { return height_; }
    bool Contains(int32_t x, int32_t y) const {
        // Unsigned: a negative coordinate wraps to a huge one and fails the same test.
        return static_cast<uint32_t>(x) < static_cast<uint32_t>(width_) &&
               static_cast<uint32_t>(y) < static_cast<uint32_t>(height_);
    }
    // The cell [x, y]; only for cells inside the grid.
    Block& at(int32_t x, int32_t y) { return blocks_[Index(x, y)]; }
    const Block& at(int32_t x, int32_t y) const { return blocks_[Index(x, y)]; }

  private:
    std::size_t Index(int32_t x, int32_t y) const {
        return static_cast<std::size_t>(x) * static_cast<std::size_t>(height_) +
               static_cast<std::size_t>(y);
    }

    int32_t width_ = 0;
    int32_t height_ = 0;
    std::vector<Block> blocks_;
};

}  // namespace aq
