#pragma once
// The field of the current level: column x, then row y, to the PipeBlock of cell (x, y).
//
// It behaves as an insertion-ordered map of columns to insertion-ordered maps of rows, but the
// generator only ever adds columns 0, 1, 2, ... and, inside the newest column, rows 0, 1, 2, ...
// So keys must be added in that dense order, which lets every cell sit in one contiguous block
// and makes a lookup two comparisons. Reserve() before adding keeps every PipeBlock (and so
// every Pipe) at a fixed address until the next Clear().

#include <cstddef>
#include <cstdint>
#include <vector>

#include "puzzle/pipe_block.hpp"

namespace aq {

class FieldArr {
  public:
    // The rows of one column, in ascending y.
    template <class Block>
    class ColumnView {
      public:
        ColumnView(Block* first, int32_t count, int32_t key)
            : first_(first), count_(count), key_(key) {}
        int32_t key() const { return key_; }
        int32_t Count() const { return count_; }
        bool ContainsKey(int32_t y) const { return y >= 0 && y < count_; }
        // Throws std::out_of_range for a missing row.
        Block& operator[](int32_t y) const;
        Block* begin() const { return first_; }
        Block* end() const { return first_ + count_; }

      private:
        Block* first_;
        int32_t count_;
        int32_t key_;
    };
    using Column = ColumnView<PipeBlock>;
    using ConstColumn = ColumnView<const PipeBlock>;

    // Drops every column and cell (keeping the memory for the next field).
    void Clear();
    // Makes room for `cells` cells so that adding them moves nothing.
    void Reserve(std::size_t cells);
    // Adds an empty column; its key must be Count(). Throws std::invalid_argument otherwise.
    void AddColumn(int32_t x);
    // Adds row y to column x; x must be the newest column and y its Count(). Throws
    // std::invalid_argument otherwise.
    PipeBlock& Add(int32_t x, int32_t y, const PipeBlock& block);

    int32_t Count() const { return static_cast<int32_t>(columnStart_.size()); }
    bool ContainsKey(int32_t x) const { return x >= 0 && x < Count(); }
    // Throws std::out_of_range for a missing column.
    Column operator[](int32_t x);
    ConstColumn operator[](int32_t x) const;

    // The cell (x, y), or null when the column or the row is missing.
    PipeBlock* Find(int32_t x, int32_t y) { return FindImpl(this, x, y); }
    const PipeBlock* Find(int32_t x, int32_t y) const { return FindImpl(this, x, y); }

    // All cells, column by column: index i of a cell is its place in insertion order.
    std::size_t CellCount() const { return blocks_.size(); }
    std::size_t IndexOf(const PipeBlock& block) const {
        return static_cast<std::size_t>(&block - blocks_.data());
    }
    PipeBlock* begin() { return blocks_.data(); }
    PipeBlock* end() { return blocks_.data() + blocks_.size(); }
    const PipeBlock* begin() const { return blocks_.data(); }
    const PipeBlock* end() const { return blocks_.data() + blocks_.size(); }

  private:
    template <class Self>
    static auto FindImpl(Self* self, int32_t x, int32_t y) -> decltype(self->blocks_.data()) {
        if (x < 0 || x >= self->Count()) {
            return nullptr;
        }
        const int32_t rows = self->RowCount(x);
        if (y < 0 || y >= rows) {
            return nullptr;
        }
        return self->blocks_.data() + self->columnStart_[x] + y;
    }
    int32_t RowCount(int32_t x) const {
        const std::size_t next = static_cast<std::size_t>(x) + 1 < columnStart_.size()
                                     ? columnStart_[x + 1]
                                     : blocks_.size();
        return static_cast<int32_t>(next - columnStart_[x]);
    }

    std::vector<PipeBlock> blocks_;
    std::vector<std::size_t> columnStart_;
};

}  // namespace aq
