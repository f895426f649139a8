#include "platform/draw/draw_geometry.hpp"

#include <cmath>

namespace aq {

void FillQuadGeometry(DrawCommand& c, const std::array<Vector2, 4>& screen) {
    c.corners = screen;
    Vector2 ex = screen[1] - screen[0];
    const Vector2 ey = screen[3] - screen[0];
    c.center = (screen[0] + screen[2]) * 0.5f;
    c.size = {ex.Magnitude(), ey.Magnitude()};
    if (ex.x * ey.y - ex.y * ey.x < 0.0f) {
        c.flipX = !c.flipX;
        ex = -ex;
    }
    c.rotation =
        (ex.x == 0.0f && ex.y == 0.0f) ? 0.0f : std::atan2(ex.y, ex.x) * 57.29577951308232f;
}

}  // namespace aq
