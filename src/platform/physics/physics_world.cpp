/*
 * Advances a Box2D world in fixed steps and copies the results to scene transforms. Simulate banks
 * frame time in accumulator_, runs Step for each whole step banked, then calls WriteBodiesOut
 * once. User data links the solver back to the scene: a body's points to its Rigidbody2D and a
 * joint's to its HingeJoint2D.
 */
#include "platform/physics/physics_world.hpp"

#include <box2d/box2d.h>

#include "platform/engine/engine.hpp"
#include "platform/engine/transform.hpp"
#include "platform/physics/hinge_joint2d.hpp"
#include "platform/physics/rigidbody2d.hpp"

namespace aq {

namespace {

constexpr float kDegreesPerRadian = 57.29577951308232f;

}  // namespace

// Box2D removes a body's joints with the body; this tells their components.
class PhysicsWorld::JointListener : public b2DestructionListener {
  public:
    void SayGoodbye(b2Joint* joint) override {
        if (auto* hinge = reinterpret_cast<HingeJoint2D*>(joint->GetUserData().pointer)) {
            hinge->joint_ = nullptr;
        }
    }
    void SayGoodbye(b2Fixture* /*fixture*/) override {}
};

PhysicsWorld::PhysicsWorld()
    : world_(std::make_unique<b2World>(b2Vec2(gravity().x, gravity().y))),
      listener_(std::make_unique<JointListener>()),
      appliedGravity_(gravity()) {
    world_->SetDestructionListener(listener_.get());
    const b2BodyDef fixed;
    ground_ = world_->CreateBody(&fixed);
}

PhysicsWorld::~PhysicsWorld() {
    // listener_ is declared after world_ and so is destroyed first; detaching it keeps the world
    // from holding a pointer to a dead listener.
    world_->SetDestructionListener(nullptr);
}

PhysicsWorld* PhysicsWorld::Of(const Engine& engine) {
    return dynamic_cast<PhysicsWorld*>(engine.physics());
}

int PhysicsWorld::bodyCount() const {
    return world_->GetBodyCount() - 1;  // not the ground
}

void PhysicsWorld::Simulate(float dt) {
    // Written as a negation so that NaN is turned away along with zero and negative times.
    if (!(dt > 0.0f)) {
        return;
    }
    accumulator_ += static_cast<double>(dt);
    int steps = 0;
    // The tolerance keeps a frame of exactly one step from falling a rounding short of it.
    while (accumulator_ + 1e-7 >= kStep && steps < kMaxStepsPerFrame) {
        Step();
        // The remainder carries over: a 0.04 s frame runs two steps (0.0333 s) and leaves about
        // 0.0067 s for the next.
        accumulator_ -= kStep;
        ++steps;
    }
    // After a 0.5 s stall, six steps use 0.1 s and the other 0.4 s is dropped. A remainder of one
    // step or less is kept.
    if (steps == kMaxStepsPerFrame && accumulator_ > kStep) {
        accumulator_ = 0.0;
    }
    if (steps > 0) {
        WriteBodiesOut();
    }
}

void PhysicsWorld::Step() {
    const Vector2 g = gravity();
    // Bodies are woken only on a change; waking them at each step would never let them rest.
    if (g != appliedGravity_) {
        appliedGravity_ = g;
        world_->SetGravity(b2Vec2(g.x, g.y));
        // A resting body sleeps and would not notice the new pull.
        for (b2Body* b = world_->GetBodyList(); b; b = b->GetNext()) {
            if (b->GetType() == b2_dynamicBody) {
                b->SetAwake(true);
            }
        }
    }
    world_->Step(static_cast<float>(kStep), kVelocityIterations, kPositionIterations);
    ++steps_;
}

void PhysicsWorld::WriteBodiesOut() {
    for (b2Body* b = world_->GetBodyList(); b; b = b->GetNext()) {
        if (b->GetType() == b2_staticBody || !b->IsAwake() || !b->IsEnabled()) {
            continue;
        }
        auto* owner = reinterpret_cast<Rigidbody2D*>(b->GetUserData().pointer);
        if (!owner) {
            continue;
        }
        Transform* t = owner->transform();
        const b2Vec2 p = b->GetPosition();
        // Box2D has no depth, so the object keeps its own z.
        t->SetPosition({p.x, p.y, t->position().z});
        t->SetRotation(Rotation::Euler(b->GetAngle() * kDegreesPerRadian));
    }
}

bool PhysicsWorld::moving() const {
    for (const b2Body* b = world_->GetBodyList(); b; b = b->GetNext()) {
        if (b->GetType() != b2_staticBody && b->IsAwake() && b->IsEnabled()) {
            return true;
        }
    }
    return false;
}

}  // namespace aq
