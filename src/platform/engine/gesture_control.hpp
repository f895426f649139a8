#pragma once
// Drags, zooms and double taps over what one camera draws, for a view the player moves. It sits
// on the camera's object; the engine hands it what the pointer does there away from the
// interface:
//   - a press that moves more than a few points, while dragEnabled, drags: onDrag gets each
//     move (screen pixels) and the press no longer taps or holds;
//   - a zoom at a screen point (a two-finger pinch, or Ctrl + wheel): onZoom gets the point and
//     the factor (above 1 nearer, 0 all the way out), and onDrag how far a pinch's centre moved;
//     it ends the press it interrupts without a tap;
//   - two taps close in time and place where no tap control is: onDoubleTap.
// Without dragEnabled a press taps and holds exactly as it would without this control.

#include "platform/base/hook.hpp"
#include "platform/base/math.hpp"
#include "platform/engine/component.hpp"

namespace aq {

class Camera;

class GestureControl : public Component {
  public:
    // How far (in points, Screen::pixelsPerPoint) a press may wander and still be a tap.
    static constexpr float kDragPoints = 8.0f;
    // The longest gap between the taps of a double tap, and how far apart they may land.
    static constexpr float kDoubleTapSeconds = 0.35f;
    static constexpr float kDoubleTapPoints = 24.0f;

    bool dragEnabled = false;
    Hook<Vector2> onDrag;
    Hook<Vector2, float> onZoom;
    Hook<Vector2> onDoubleTap;

    // The camera on the same object, when both are active and enabled; else null.
    Camera* UsableCamera() const;
    // Whether a screen point lies in that camera's rectangle.
    bool Covers(Vector2 screen) const;
};

}  // namespace aq
