#pragma once
// A list with a fixed capacity stored inline: joint lists, candidate moves and the pipes of a
// cell are tiny and are built thousands of times per level, so they must not allocate.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <new>
#include <stdexcept>
#include <string>
#include <type_traits>

namespace aq {

template <class T, std::size_t N>
class SmallList {
    static_assert(std::is_trivially_copyable_v<T> && std::is_trivially_destructible_v<T>,
                  "SmallList copies its storage bytewise");
    static_assert(N > 0 && N < 256);

  public:
    using value_type = T;
    using iterator = T*;
    using const_iterator = const T*;

    SmallList() = default;
    SmallList(std::initializer_list<T> items) {
        for (const T& item : items) {
            push_back(item);
        }
    }

    static constexpr std::size_t capacity() { return N; }
    std::size_t size() const { return size_; }
    bool empty() const { return size_ == 0; }

    T* data() { return storage_.items; }
    const T* data() const { return storage_.items; }
    T* begin() { return data(); }
    T* end() { return data() + size_; }
    const T* begin() const { return data(); }
    const T* end() const { return data() + size_; }

    T& operator[](std::size_t i) { return storage_.items[i]; }
    const T& operator[](std::size_t i) const { return storage_.items[i]; }
    T& front() { return storage_.items[0]; }
    const T& front() const { return storage_.items[0]; }
    T& back() { return storage_.items[size_ - 1]; }
    const T& back() const { return storage_.items[size_ - 1]; }

    // Appends; a full list throws rather than dropping the item.
    T& push_back(const T& item) {
        if (size_ == N) {
            throw std::length_error("list is full (capacity " + std::to_string(N) + ")");
        }
        T* slot = ::new (static_cast<void*>(storage_.items + size_)) T(item);
        ++size_;
        return *slot;
    }

    bool Contains(const T& item) const { return std::find(begin(), end(), item) != end(); }

    // Removes the first item equal to `item`; false when there is none.
    bool Remove(const T& item) {
        T* it = std::find(begin(), end(), item);
        if (it == end()) {
            return false;
        }
        std::copy(it + 1, end(), it);
        --size_;
        return true;
    }

    void pop_back() { --size_; }
    void clear() { size_ = 0; }

    friend bool operator==(const SmallList& a, const SmallList& b) {
        return std::equal(a.begin(), a.end(), b.begin(), b.end());
    }

  private:
    // The count first: it shares a cache line with the first items.
    uint8_t size_ = 0;
    // A union leaves the slots unconstructed, so an empty list costs nothing to make.
    union Storage {
        Storage() {}
        T items[N];
    } storage_;
};

}  // namespace aq
