#pragma once
// The neighbour map of one pipe: the cell each joint opens onto, mapped to that joint, in joint
// order. Small and inline, since the water check builds one per wet pipe on every tap.

#include <cstddef>
#include <cstdint>

#include "platform/base/math.hpp"
#include "puzzle/small_list.hpp"

namespace aq {

struct Connection {
    Vector2 cell;       // the neighbouring cell (the key)
    Vector2 direction;  // the joint that opens onto it (the value)
    uint8_t joint = 0;  // that joint's index in its list
    constexpr bool operator==(const Connection&) const = default;
};

template <std::size_t N>
class ConnectionMapN {
  public:
    // Adds key -> value (joint `joint` of its list) at the end; an existing key keeps its
    // place and takes the new value.
    void Add(Vector2 key, Vector2 value, uint8_t joint) {
        for (Connection& c : entries_) {
            if (c.cell == key) {
                c.direction = value;
                c.joint = joint;
                return;
            }
        }
        entries_.push_back({key, value, joint});
    }
    bool ContainsKey(Vector2 key) const {
        for (const Connection& c : entries_) {
            if (c.cell == key) {
                return true;
            }
        }
        return false;
    }
    std::size_t Count() const { return entries_.size(); }
    bool empty() const { return entries_.empty(); }
    void Clear() { entries_.clear(); }
    const Connection& operator[](std::size_t i) const { return entries_[i]; }
    const Connection* begin() const { return entries_.begin(); }
    const Connection* end() const { return entries_.end(); }

  private:
    SmallList<Connection, N> entries_;
};

}  // namespace aq
