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
    // Adds row y to column x, a new PipeBlock(position, type); x must be the newest column and
    // y its Count(). Throws std::invalid_argument otherwise.
    PipeBlock& Add(int32_t x, int32_t y, Vector2 position, GameTypes::BlockType type) {
        if (Count() == 0 || x != Count() - 1 || y != columns_.back().count) {
            ThrowOutOfOrder(x, y);
        }
        columns_.back().count += 1;
        return blocks_.emplace_back(position, type);
    }

    int32_t Count() const { return static_cast<int32_t>(columns_.size()); }
    bool ContainsKey(int32_t x) const { return x >= 0 && x < Count(); }
    // Throws std::out_of_range for a missing column.
    Column operator[](int32_t x);
    ConstColumn operator[](int32_t x) const;

    // The cell (x, y), or null when the column or the row is missing.
    PipeBlock* Find(int32_t x, int32_t y) { return FindImpl(this, x, y); }
    const PipeBlock* Find(int32_t x, int32_t y) const { return FindImpl(this, x, y); }

    struct ColumnSpan {
        int32_t start;  // index of the column's first cell
        int32_t count;
    };
    // Finds cell indices; a small copy for hot loops, valid until the field next changes.
    class Indexer {
      public:
        // Finds nothing.
        Indexer() = default;
        // The index of cell (x, y) in insertion order, or -1 when it is missing.
        int32_t Find(int32_t x, int32_t y) const {
            if (static_cast<uint32_t>(x) >= static_cast<uint32_t>(count_)) {
                return -1;
            }
            if (rows_ >= 0) {  // every column equally tall: no column lookup needed
                return static_cast<uint32_t>(y) < static_cast<uint32_t>(rows_) ? x * rows_ + y : -1;
            }
            const ColumnSpan column = columns_[x];
            if (static_cast<uint32_t>(y) >= static_cast<uint32_t>(column.count)) {
                return -1;
            }
            return column.start + y;
        }

        int32_t columns() const { return count_; }
        // The height of every column, or -1 when they differ.
        int32_t rows() const { return rows_; }

      private:
        friend class FieldArr;
        Indexer(const ColumnSpan* columns, int32_t count, int32_t rows)
            : columns_(columns), count_(count), rows_(rows) {}
        const ColumnSpan* columns_ = nullptr;
        int32_t count_ = 0;
        int32_t rows_ = 0;  // the height of every column, or -1 when they differ
    };
    // Looks at every column once to see whether they are equally tall.
    Indexer indexer() const;

    const PipeBlock& CellAt(int32_t index) const {
        return blocks_[static_cast<std::size_t>(index)];
    }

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
    [[noreturn]] static void ThrowOutOfOrder(int32_t x, int32_t y);

    template <class Self>
    static auto FindImpl(Self* self, int32_t x, int32_t y) -> decltype(self->blocks_.data()) {
        if (x < 0 || x >= self->Count()) {
            return nullptr;
        }
        const ColumnSpan& column = self->columns_[static_cast<std::size_t>(x)];
        if (y < 0 || y >= column.count) {
            return nullptr;
        }
        return self->blocks_.data() + column.start + y;
    }

    std::vector<PipeBlock> blocks_;
    std::vector<ColumnSpan> columns_;
};

}  // namespace aq
