#pragma once
// The joint directions of one pipe: a small inline list that also keeps a summary of its
// joints as bits. The water check reads the summary on every tap instead of comparing floats,
// so the list allows no writes to its elements except through its own operations.

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <stdexcept>

#include "platform/base/math.hpp"

namespace aq {

// The index of a unit direction in kDirections (down, right, up, left), or -1 for any other
// vector; -0 counts as 0.
constexpr int UnitDirectionIndex(Vector2 v) {
    if (v.x == 0.0f) {
        return v.y == -1.0f ? 0 : v.y == 1.0f ? 2 : -1;
    }
    if (v.y == 0.0f) {
        return v.x == 1.0f ? 1 : v.x == -1.0f ? 3 : -1;
    }
    return -1;
}

class JointList {
  public:
    static constexpr std::size_t kCapacity = 4;

    JointList() = default;
    JointList(std::initializer_list<Vector2> joints) {
        for (const Vector2& j : joints) {
            push_back(j);
        }
    }

    std::size_t size() const { return size_; }
    bool empty() const { return size_ == 0; }
    const Vector2& operator[](std::size_t i) const { return storage_.items[i]; }
    const Vector2* begin() const { return storage_.items; }
    const Vector2* end() const { return storage_.items + size_; }
    const Vector2& front() const { return storage_.items[0]; }
    const Vector2& back() const { return storage_.items[size_ - 1]; }

    // Appends; a full list throws std::length_error rather than dropping the joint.
    void push_back(Vector2 joint) { Append(joint, UnitDirectionIndex(joint)); }
    // Appends unless an equal joint is already there; true when it was appended.
    bool AddUnique(Vector2 joint) {
        const int d = UnitDirectionIndex(joint);
        if (unit_ ? d >= 0 && (mask_ & (1u << d)) != 0 : Contains(joint)) {
            return false;
        }
        Append(joint, d);
        return true;
    }
    // Replaces joint i.
    void Set(std::size_t i, Vector2 joint) {
        storage_.items[i] = joint;
        Summarise();
    }
    void clear() {
        size_ = 0;
        Summarise();
    }
    bool Contains(Vector2 joint) const {
        if (unit_) {
            const int d = UnitDirectionIndex(joint);
            return d >= 0 && (mask_ & (1u << d)) != 0;
        }
        for (std::size_t i = 0; i < size_; ++i) {
            if (storage_.items[i] == joint) {
                return true;
            }
        }
        return false;
    }

    // True when every joint is one of the four unit directions and none is there twice (every
    // pipe the generator makes). Then `mask` has bit i for kDirections[i], and `codes` holds
    // each joint's index, two bits a joint in list order.
    bool unitJoints() const { return unit_; }
    uint8_t mask() const { return mask_; }
    uint8_t codes() const { return codes_; }

    friend bool operator==(const JointList& a, const JointList& b) {
        if (a.size_ != b.size_) {
            return false;
        }
        for (std::size_t i = 0; i < a.size_; ++i) {
            if (!(a.storage_.items[i] == b.storage_.items[i])) {
                return false;
            }
        }
        return true;
    }

  private:
    // `d` is UnitDirectionIndex(joint).
    void Append(Vector2 joint, int d) {
        if (size_ == kCapacity) {
            throw std::length_error("a pipe holds at most 4 joints");
        }
        if (unit_ && d >= 0 && (mask_ & (1u << d)) == 0) {
            mask_ = static_cast<uint8_t>(mask_ | (1u << d));
            codes_ = static_cast<uint8_t>(codes_ | (d << (2 * size_)));
        } else {
            unit_ = false;
            mask_ = 0;
            codes_ = 0;
        }
        storage_.items[size_++] = joint;
    }

    void Summarise() {
        unsigned mask = 0;
        unsigned codes = 0;
        bool unit = true;
        for (std::size_t i = 0; i < size_; ++i) {
            const int d = UnitDirectionIndex(storage_.items[i]);
            if (d < 0 || (mask & (1u << d)) != 0) {
                unit = false;
                break;
            }
            mask |= 1u << d;
            codes |= static_cast<unsigned>(d) << (2 * i);
        }
        unit_ = unit;
        mask_ = unit ? static_cast<uint8_t>(mask) : 0;
        codes_ = unit ? static_cast<uint8_t>(codes) : 0;
    }

    // The summary first, so that it shares a cache line with whatever precedes the list.
    uint8_t size_ = 0;
    uint8_t mask_ = 0;
    uint8_t codes_ = 0;
    bool unit_ = true;
    // A union leaves the slots unconstructed, so an empty list costs nothing to make.
    union Storage {
        Storage() {}
        Vector2 items[kCapacity];
    } storage_;
};

}  // namespace aq
