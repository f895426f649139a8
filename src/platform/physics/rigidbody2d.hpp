#pragma once
// A rigid body of the 2D physics on a scene object: one circle or box shape, moved by the
// world's gravity, impulses and its hinges. The body is made at the object's world position
// and turn when it is first needed (its Start, or a hinge's), so settings made after
// AddComponent count; from then on the physics owns the placement of a dynamic body. A hidden
// object's body drops out of the simulation until shown again; destroying the object removes
// the body and its hinges. Without a PhysicsWorld on the engine it logs once and stays still.

#include "platform/base/math.hpp"
#include "platform/engine/component.hpp"

class b2Body;

namespace aq {

class PhysicsWorld;

class Rigidbody2D : public Component {
  public:
    // Dynamic bodies move; kinematic ones move only by their velocity; static ones never.
    enum class BodyType { Dynamic, Kinematic, Static };
    enum class Shape { Circle, Box };

    BodyType bodyType = BodyType::Dynamic;
    Shape shape = Shape::Box;
    // Box: full width and height; circle: `radius`. World units, around `offset` (the shape's
    // centre from the object's origin, in the object's axes).
    Vector2 size{1.0f, 1.0f};
    float radius = 0.5f;
    Vector2 offset;
    // Mass per square world unit; friction and bounce of the shape.
    float density = 1.0f;
    float friction = 0.3f;
    float restitution = 0.0f;
    // How much of the world's gravity pulls this body.
    float gravityScale = 1.0f;
    // Loss of speed and of turning speed, per second.
    float linearDamping = 0.0f;
    float angularDamping = 0.05f;
    // False: the shape touches nothing (a decoration that only swings).
    bool collides = true;

    // Adds an impulse (mass × world units per second) at the centre of mass. Ignored before the
    // body exists, while hidden, or when not dynamic.
    void AddImpulse(Vector2 impulse);

    // The body's origin in world units and its turn in degrees (the object's until the body
    // exists), and its speed.
    Vector2 position() const;
    float rotation() const;
    Vector2 velocity() const;
    bool awake() const;
    // Mass from the shape and density; 0 before the body exists and for static bodies.
    float mass() const;

    // Makes the body now if it is not made yet; null without a physics world.
    b2Body* body();

  protected:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

  private:
    b2Body* body_ = nullptr;
    PhysicsWorld* world_ = nullptr;
    bool warned_ = false;
};

}  // namespace aq
