#pragma once
// A picture as the engine knows it: its id (the backend maps it to an image), its natural size
// in world units and its pivot (0..1 from the bottom left; the point at the object's origin).

#include <string>

#include "platform/base/math.hpp"

namespace aq {

struct Sprite {
    std::string name{};
    Vector2 size{1.0f, 1.0f};
    Vector2 pivot{0.5f, 0.5f};

    bool empty() const { return name.empty(); }
    bool operator==(const Sprite&) const = default;
};

}  // namespace aq
