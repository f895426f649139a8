#pragma once
// The 2D physics world the engine advances (Engine::SetPhysics). It runs in fixed steps of
// kStep seconds whatever the frame's length, so the same inputs (gravity, impulses, frame
// times) give the same motion on every run; after the steps it writes every moving body's
// position and turn to its object's transform. Gravity is read from Physics2D::gravity() at
// each step, and a change of gravity wakes every body, so a tilt moves bodies that had come
// to rest. Bodies and hinges are the components Rigidbody2D and HingeJoint2D.
//
//   engine.SetPhysics(std::make_unique<PhysicsWorld>());
//   auto* body = engine.CreateObject("lantern")->AddComponent<Rigidbody2D>();
//
// Main thread only. Units: world units, seconds, degrees counter-clockwise.

#include <cstdint>
#include <memory>

#include "platform/engine/physics2d.hpp"

class b2Body;
class b2World;

namespace aq {

class Engine;

class PhysicsWorld : public Physics2D {
  public:
    static constexpr double kStep = 1.0 / 60.0;
    // A frame longer than this many steps (a stall) loses the rest rather than catching up.
    static constexpr int kMaxStepsPerFrame = 6;
    static constexpr int kVelocityIterations = 8;
    static constexpr int kPositionIterations = 3;

    PhysicsWorld();
    ~PhysicsWorld() override;
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    // The engine's physics when it is a PhysicsWorld, else null.
    static PhysicsWorld* Of(const Engine& engine);

    void Simulate(float dt) override;
    bool moving() const override;

    // Fixed steps run since the world was made.
    uint64_t stepCount() const { return steps_; }
    // Bodies of Rigidbody2D components in the world.
    int bodyCount() const;

    // For the bodies and hinges of this folder: the solver, and a static body at the world
    // origin that hinges to a fixed point hang from.
    b2World& world() { return *world_; }
    b2Body* ground() { return ground_; }

  private:
    class JointListener;

    void Step();
    void WriteBodiesOut();

    std::unique_ptr<b2World> world_;
    std::unique_ptr<JointListener> listener_;
    b2Body* ground_ = nullptr;
    Vector2 appliedGravity_;
    double accumulator_ = 0.0;
    uint64_t steps_ = 0;
};

}  // namespace aq
