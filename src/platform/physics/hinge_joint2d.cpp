/*
 * Joins two Box2D bodies with a revolute joint at Start and removes the joint on destruction.
 * Start gets each body through Rigidbody2D::body(), which makes it on demand, so a hinge may start
 * before its bodies do. joint_ is cleared from two sides: here, and by the world's destruction
 * listener when Box2D drops the joint along with a body.
 */
#include "platform/physics/hinge_joint2d.hpp"

#include <box2d/box2d.h>

#include "platform/base/log.hpp"
#include "platform/engine/engine.hpp"
#include "platform/physics/physics_world.hpp"
#include "platform/physics/rigidbody2d.hpp"

namespace aq {

void HingeJoint2D::Start() {
    auto* own = GetComponent<Rigidbody2D>();
    b2Body* a = own ? own->body() : nullptr;
    PhysicsWorld* world = PhysicsWorld::Of(engine());
    if (!a || !world) {
        Log("HingeJoint2D on " + gameObject()->name() + ": no body to hinge");
        return;
    }
    b2Body* b = nullptr;
    b2Vec2 worldAnchor;
    if (connectedBody) {
        b = connectedBody->body();
        if (!b) {
            Log("HingeJoint2D on " + gameObject()->name() + ": the connected body has none");
            return;
        }
        worldAnchor = b->GetWorldPoint(b2Vec2(connectedAnchor.x, connectedAnchor.y));
    } else {
        b = world->ground();
        worldAnchor.Set(connectedAnchor.x, connectedAnchor.y);
    }
    b2RevoluteJointDef def;
    def.bodyA = b;
    def.bodyB = a;
    def.localAnchorA = b->GetLocalPoint(worldAnchor);
    def.localAnchorB.Set(anchor.x, anchor.y);
    // The present relative angle becomes the joint's zero, so the joint does not start out turned
    // by the bodies' placement.
    def.referenceAngle = a->GetAngle() - b->GetAngle();
    def.collideConnected = false;
    def.userData.pointer = reinterpret_cast<uintptr_t>(this);
    joint_ = world->world().CreateJoint(&def);
}

void HingeJoint2D::OnDestroy() {
    // Null when Start gave up or the listener has already cleared it, so no joint is destroyed
    // twice.
    if (joint_) {
        if (PhysicsWorld* world = PhysicsWorld::Of(engine())) {
            world->world().DestroyJoint(joint_);
        }
        joint_ = nullptr;
    }
}

}  // namespace aq
