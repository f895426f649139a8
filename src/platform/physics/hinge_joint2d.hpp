#pragma once
// A hinge between the body on this object and another body (or a fixed point of the world):
// the two anchor points stay together and the bodies turn freely about them, so a body hung
// from a hinge swings under gravity. Made at Start (after both bodies are placed) and removed
// when either body goes.

#include "platform/base/math.hpp"
#include "platform/engine/component.hpp"

class b2Joint;

namespace aq {

class Rigidbody2D;

class HingeJoint2D : public Component {
  public:
    // The other body; null hangs this one from the fixed world point `connectedAnchor`.
    Rigidbody2D* connectedBody = nullptr;
    // The hinge point on this body, in its object's local units.
    Vector2 anchor;
    // The hinge point on the connected body in its local units, or a world point without one.
    Vector2 connectedAnchor;

    bool connected() const { return joint_ != nullptr; }

  protected:
    void Start() override;
    void OnDestroy() override;

  private:
    friend class PhysicsWorld;
    b2Joint* joint_ = nullptr;
};

}  // namespace aq
