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

FieldArr::Indexer FieldArr::indexer() const {
    int32_t rows = columns_.empty() ? 0 : columns_.front().count;
    for (const ColumnSpan& column : columns_) {
        if (column.count != rows) {
            rows = -1;
            break;
        }
    }
    return Indexer(columns_.data(), Count(), rows);
}

void FieldArr::Clear() {
    blocks_.clear();
    columns_.clear();
}

void FieldArr::Reserve(std::size_t cells) {
    blocks_.reserve(cells);
}

void FieldArr::AddColumn(int32_t x) {
    if (x != Count()) {
        throw std::invalid_argument("field columns are added in order: expected column " +
                                    std::to_string(Count()) + ", got " + std::to_string(x));
    }
    if (blocks_.size() >= static_cast<std::size_t>(INT32_MAX)) {
        throw std::length_error("field is too large");
    }
    columns_.push_back({static_cast<int32_t>(blocks_.size()), 0});
}

void FieldArr::ThrowOutOfOrder(int32_t x, int32_t y) {
    throw std::invalid_argument("field cells are added in order: got (" + std::to_string(x) + ", " +
                                std::to_string(y) + ")");
}

FieldArr::Column FieldArr::operator[](int32_t x) {
    if (!ContainsKey(x)) {
        throw std::out_of_range("field has no column " + std::to_string(x));
    }
    const ColumnSpan& column = columns_[static_cast<std::size_t>(x)];
    return Column(blocks_.data() + column.start, column.count, x);
}

FieldArr::ConstColumn FieldArr::operator[](int32_t x) const {
    if (!ContainsKey(x)) {
        throw std::out_of_range("field has no column " + std::to_string(x));
    }
    const ColumnSpan& column = columns_[static_cast<std::size_t>(x)];
    return ConstColumn(blocks_.data() + column.start, column.count, x);
}

}  // namespace aq
