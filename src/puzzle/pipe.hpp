#pragma once
// One continuous pipe inside a cell, described by the directions of its openings (joints).

#include <cstddef>
#include <cstdint>
#include <unordered_map>

#include "platform/base/math.hpp"
#include "puzzle/connection_map.hpp"
#include "puzzle/joint_list.hpp"

namespace aq {

class Pipe {
  public:
    // Four unit directions are all a pipe can open to; AddJoint never stores one twice.
    using JointList = aq::JointList;
    static constexpr std::size_t kMaxJoints = aq::JointList::kCapacity;
    using ConnectionMap = ConnectionMapN<kMaxJoints>;

    // Class-wide map kept for scene data; nothing fills or reads it.
    static std::unordered_map<Vector2, Pipe, Vector2Hash> pipesList;

    int32_t color = 0;
    Vector2 position;  // the cell that holds this pipe
    bool withWater = false;
    JointList jointDirection;  // in the order they were added

    Pipe() = default;

    void init(Vector2 position_);
    void init(Vector2 direction, Vector2 position_);
    // Appends the direction unless an equal one is already there.
    void AddJoint(Vector2 direction) { jointDirection.AddUnique(direction); }
    int32_t GetJointsCount() const { return static_cast<int32_t>(jointDirection.size()); }
    // Turns every joint by `angle` degrees counter-clockwise (negative: clockwise), keeping
    // their order, and rounds them back to whole components. Clears withWater.
    void Rotate(int32_t angle);
    // For each joint in order: the neighbouring cell it opens onto -> the joint. Empty when a
    // joint leads back into the pipe's own cell.
    ConnectionMap ConnectionCoordinates() const;
};

}  // namespace aq
