#pragma once
// A tappable box on a world or field object: a press and a release inside it, through the
// camera that draws the object's layer, invoke onClick; a long or secondary press, onHold. The box
// is given in the object's local units (centre `offset`, `size`), so it turns and scales with the
// object. Interface controls over it take the tap first.

#include "platform/base/hook.hpp"
#include "platform/base/math.hpp"
#include "platform/engine/component.hpp"

namespace aq {

class TapControl : public Component {
  public:
    // A press held this long without leaving the box is a hold, not a tap.
    static constexpr float kHoldSeconds = 0.4f;

    Hook<> onClick;
    // A press held for kHoldSeconds (invoked while still pressed; no click follows), or a
    // secondary press (the right mouse button).
    Hook<> onHold;
    Vector2 size{1.0f, 1.0f};
    Vector2 offset;

    bool IsUsable() const { return isActiveAndEnabled(); }
    // Whether a world point lies inside the box (z ignored).
    bool ContainsWorldPoint(Vector3 world) const;
};

}  // namespace aq
