#pragma once
// Device sensors: the acceleration in units of standard gravity, with x to the right and y up
// the screen. A device without a sensor (a desktop) reports the phone upright and still.

#include "platform/base/math.hpp"

namespace aq {

class Input {
  public:
    static Vector3 acceleration() { return acceleration_; }
    // Set by the backend from its sensor, if it has one.
    static void SetAcceleration(Vector3 a) { acceleration_ = a; }

  private:
    static inline Vector3 acceleration_{0.0f, -1.0f, 0.0f};
};

}  // namespace aq
