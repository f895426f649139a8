#include "platform/physics/rigidbody2d.hpp"

#include <box2d/box2d.h>

#include <algorithm>

#include "platform/base/log.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/transform.hpp"
#include "platform/physics/physics_world.hpp"

namespace aq {

namespace {

constexpr float kRadiansPerDegree = 0.017453292519943295f;

b2BodyType ToBox2D(Rigidbody2D::BodyType type) {
    switch (type) {
        case Rigidbody2D::BodyType::Kinematic:
            return b2_kinematicBody;
        case Rigidbody2D::BodyType::Static:
            return b2_staticBody;
        case Rigidbody2D::BodyType::Dynamic:
            break;
    }
    return b2_dynamicBody;
}

}  // namespace

b2Body* Rigidbody2D::body() {
    if (body_ || gameObject()->destroyed()) {
        return body_;
    }
    world_ = PhysicsWorld::Of(engine());
    if (!world_) {
        if (!warned_) {
            warned_ = true;
            Log("Rigidbody2D on " + gameObject()->name() + ": the engine has no physics world");
        }
        return nullptr;
    }
    const Vector3 p = transform()->position();
    b2BodyDef def;
    def.type = ToBox2D(bodyType);
    def.position.Set(p.x, p.y);
    def.angle = transform()->rotation().z * kRadiansPerDegree;
    def.gravityScale = gravityScale;
    def.linearDamping = linearDamping;
    def.angularDamping = angularDamping;
    def.enabled = isActiveAndEnabled();
    def.userData.pointer = reinterpret_cast<uintptr_t>(this);
    body_ = world_->world().CreateBody(&def);

    b2CircleShape circle;
    b2PolygonShape box;
    b2FixtureDef fixture;
    if (shape == Shape::Circle) {
        circle.m_radius = std::max(radius, b2_linearSlop);
        circle.m_p.Set(offset.x, offset.y);
        fixture.shape = &circle;
    } else {
        box.SetAsBox(std::max(size.x * 0.5f, b2_linearSlop), std::max(size.y * 0.5f, b2_linearSlop),
                     b2Vec2(offset.x, offset.y), 0.0f);
        fixture.shape = &box;
    }
    fixture.density = density;
    fixture.friction = friction;
    fixture.restitution = restitution;
    if (!collides) {
        fixture.filter.maskBits = 0;
    }
    body_->CreateFixture(&fixture);
    return body_;
}

void Rigidbody2D::Start() {
    body();
}

void Rigidbody2D::OnEnable() {
    if (body_) {
        body_->SetEnabled(true);
    }
}

void Rigidbody2D::OnDisable() {
    if (body_) {
        body_->SetEnabled(false);
    }
}

void Rigidbody2D::OnDestroy() {
    if (body_ && world_) {
        world_->world().DestroyBody(body_);
    }
    body_ = nullptr;
}

void Rigidbody2D::AddImpulse(Vector2 impulse) {
    if (body_ && body_->GetType() == b2_dynamicBody && body_->IsEnabled()) {
        body_->ApplyLinearImpulseToCenter(b2Vec2(impulse.x, impulse.y), true);
    }
}

Vector2 Rigidbody2D::position() const {
    if (body_) {
        const b2Vec2 p = body_->GetPosition();
        return {p.x, p.y};
    }
    const Vector3 p = transform()->position();
    return {p.x, p.y};
}

float Rigidbody2D::rotation() const {
    return body_ ? body_->GetAngle() / kRadiansPerDegree : transform()->rotation().z;
}

Vector2 Rigidbody2D::velocity() const {
    if (!body_) {
        return {};
    }
    const b2Vec2 v = body_->GetLinearVelocity();
    return {v.x, v.y};
}

float Rigidbody2D::mass() const {
    return body_ ? body_->GetMass() : 0.0f;
}

bool Rigidbody2D::awake() const {
    return body_ && body_->IsAwake();
}

}  // namespace aq
