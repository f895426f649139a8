#pragma once
// An open end found by the water check: a joint of a wet pipe that leads nowhere.

#include "platform/base/math.hpp"

namespace aq {

struct PipeHole {
    Vector2 position;   // the cell of the wet pipe (whole-number components)
    Vector2 direction;  // the open joint; the hole is on that side of the cell
    constexpr bool operator==(const PipeHole&) const = default;
};

}  // namespace aq
