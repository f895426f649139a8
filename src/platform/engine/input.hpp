#pragma once
// Device input beside the pointer phases: the acceleration in units of standard gravity, with
// x to the right and y up the screen (a device without a sensor, a desktop, reports the phone
// upright and still), and the kind of pointer the player last pressed with, so that what the
// game tells the player can name the device in hand. Browsers and desktops deliver both
// touches and mouse presses; the backend says which each press was.

#include <cstdint>

#include "platform/base/math.hpp"

namespace aq {

enum class PointerKind : uint8_t { Mouse, Touch };

class Input {
  public:
    static Vector3 acceleration() { return acceleration_; }
    // Set by the backend from its sensor, if it has one.
    static void SetAcceleration(Vector3 a) { acceleration_ = a; }

    // Mouse until the backend knows better (a guess from the device at start-up, then every
    // press of a finger, a mouse button or the wheel).
    static PointerKind lastPointer() { return lastPointer_; }
    static void SetLastPointer(PointerKind kind) { lastPointer_ = kind; }

  private:
    static inline Vector3 acceleration_{0.0f, -1.0f, 0.0f};
    static inline PointerKind lastPointer_ = PointerKind::Mouse;
};

}  // namespace aq
