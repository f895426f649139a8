#pragma once
// The global 2D physics settings: gravity in world units per second squared.

#include "platform/base/math.hpp"

namespace aq {

class Physics2D {
  public:
    static Vector2 gravity() { return gravity_; }
    static void SetGravity(Vector2 g) { gravity_ = g; }

  private:
    static inline Vector2 gravity_{0.0f, -9.81f};
};

}  // namespace aq
