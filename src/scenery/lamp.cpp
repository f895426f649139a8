#include "scenery/lamp.hpp"

#include "platform/engine/input.hpp"
#include "platform/engine/physics2d.hpp"

namespace aq {

void Lamp::Update(float /*dt*/) {
    const Vector3 a = Input::acceleration();
    Physics2D::SetGravity({a.x, a.y});
}

}  // namespace aq
