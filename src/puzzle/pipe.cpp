#include "puzzle/pipe.hpp"

#include <cmath>

#include "puzzle/ext_vectror2.hpp"
#include "puzzle/ext_vectror3.hpp"

namespace aq {

std::unordered_map<Vector2, Pipe, Vector2Hash> Pipe::pipesList;

void Pipe::init(Vector2 position_) {
    position = position_;
}

void Pipe::init(Vector2 direction, Vector2 position_) {
    position = position_;
    AddJoint(direction);
}

void Pipe::Rotate(int32_t angle) {
    withWater = false;
    // Single precision on purpose: the rounding below makes the result exact again.
    const float radians = static_cast<float>(angle) * 0.0174532924f;
    const float c = std::cos(radians);
    const float s = std::sin(radians);
    for (std::size_t i = 0; i < jointDirection.size(); ++i) {
        const Vector2 joint = jointDirection[i];
        const Vector3 turned{c * joint.x - s * joint.y, s * joint.x + c * joint.y, 0.0f};
        jointDirection.Set(i, ExtVectror3::intVector(turned).xy());
    }
}

Pipe::ConnectionMap Pipe::ConnectionCoordinates() const {
    ConnectionMap map;
    const int32_t x = ExtVectror2::intX(position);
    const int32_t y = ExtVectror2::intY(position);
    for (std::size_t i = 0; i < jointDirection.size(); ++i) {
        const Vector2 joint = jointDirection[i];
        // 64-bit sums: a saturated component must not overflow.
        const Vector2 cell{static_cast<float>(int64_t{x} + ExtVectror2::intX(joint)),
                           static_cast<float>(int64_t{y} + ExtVectror2::intY(joint))};
        map.Add(cell, joint, static_cast<uint8_t>(i));
    }
    if (map.ContainsKey(position)) {
        map.Clear();
    }
    return map;
}

}  // namespace aq
