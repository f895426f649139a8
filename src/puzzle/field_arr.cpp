#include "puzzle/field_arr.hpp"

#include <stdexcept>
#include <string>

namespace aq {

template <class Block>
Block& FieldArr::ColumnView<Block>::operator[](int32_t y) const {
    if (!ContainsKey(y)) {
        throw std::out_of_range("field column " + std::to_string(key_) + " has no row " +
                                std::to_string(y));
    }
    return first_[y];
}

template class FieldArr::ColumnView<PipeBlock>;
template class FieldArr::ColumnView<const PipeBlock>;

void FieldArr::Clear() {
    blocks_.clear();
    columnStart_.clear();
}

void FieldArr::Reserve(std::size_t cells) {
    blocks_.reserve(cells);
}

void FieldArr::AddColumn(int32_t x) {
    if (x != Count()) {
        throw std::invalid_argument("field columns are added in order: expected column " +
                                    std::to_string(Count()) + ", got " + std::to_string(x));
    }
    columnStart_.push_back(blocks_.size());
}

PipeBlock& FieldArr::Add(int32_t x, int32_t y, const PipeBlock& block) {
    if (Count() == 0 || x != Count() - 1 || y != RowCount(x)) {
        throw std::invalid_argument("field cells are added in order: got (" + std::to_string(x) +
                                    ", " + std::to_string(y) + ")");
    }
    blocks_.push_back(block);
    return blocks_.back();
}

FieldArr::Column FieldArr::operator[](int32_t x) {
    if (!ContainsKey(x)) {
        throw std::out_of_range("field has no column " + std::to_string(x));
    }
    return Column(blocks_.data() + columnStart_[x], RowCount(x), x);
}

FieldArr::ConstColumn FieldArr::operator[](int32_t x) const {
    if (!ContainsKey(x)) {
        throw std::out_of_range("field has no column " + std::to_string(x));
    }
    return ConstColumn(blocks_.data() + columnStart_[x], RowCount(x), x);
}

}  // namespace aq
