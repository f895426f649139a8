#pragma once
// The 2D physics as the engine and the game see it: the global gravity (in world units per
// second squared), and the simulation the engine advances once a frame. The simulation itself
// (bodies, joints, the solver) lives in platform/physics; the engine only knows this
// interface, so the frame loop runs without one.

#include "platform/base/math.hpp"

namespace aq {

class Physics2D {
  public:
    static Vector2 gravity() { return gravity_; }
    static void SetGravity(Vector2 g) { gravity_ = g; }

    virtual ~Physics2D() = default;

    // Advances the simulation by `dt` seconds of game time, in the simulation's own fixed
    // steps, and writes the moved bodies' placements to their objects.
    virtual void Simulate(float dt) = 0;
    // Whether some body is still moving (not asleep): the picture can differ next frame.
    virtual bool moving() const = 0;

  private:
    static inline Vector2 gravity_{0.0f, -9.81f};
};

}  // namespace aq
