#pragma once
// An immutable list shared by every copy that holds it. The tile catalogues are filled once
// from scene data and copied into every tile of every level start, so a copy must cost a
// pointer, not the list.

#include <cstddef>
#include <initializer_list>
#include <memory>
#include <utility>
#include <vector>

namespace aq {

template <class T>
class SharedList {
  public:
    SharedList() = default;
    SharedList(std::vector<T> items)  // NOLINT: a list converts from its items
        : items_(std::make_shared<const std::vector<T>>(std::move(items))) {}
    SharedList(std::initializer_list<T> items) : SharedList(std::vector<T>(items)) {}

    std::size_t size() const { return items_ ? items_->size() : 0; }
    bool empty() const { return size() == 0; }
    const T& operator[](std::size_t i) const { return (*items_)[i]; }
    const T* begin() const { return items_ ? items_->data() : nullptr; }
    const T* end() const { return items_ ? items_->data() + items_->size() : nullptr; }

  private:
    std::shared_ptr<const std::vector<T>> items_;
};

}  // namespace aq
