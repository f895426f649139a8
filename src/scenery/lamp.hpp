#pragma once
// Makes the global 2D gravity follow the device's tilt, every frame.

#include "platform/engine/component.hpp"

namespace aq {

class Rigidbody2D;

class Lamp : public Component {
  public:
    // The 2D body on the object that the gravity swings; kept for scene data, nothing here
    // reads it.
    Rigidbody2D* rigidBody = nullptr;

  protected:
    // Gravity = the acceleration's (x, y) in units of standard gravity, unscaled: (0, -1)
    // with the device upright and still, and on a machine without an accelerometer.
    void Update(float dt) override;
};

}  // namespace aq
