#include "platform/physics/physics_world.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/engine/physics2d.hpp"
#include "platform/engine/transform.hpp"
#include "platform/headless/headless_backend.hpp"
#include "platform/physics/hinge_joint2d.hpp"
#include "platform/physics/rigidbody2d.hpp"

namespace aq {
namespace {

// Keeps the process-wide gravity of one test from leaking into the next.
class PhysicsWorldTest : public ::testing::Test {
  protected:
    void SetUp() override { Physics2D::SetGravity({0.0f, -1.0f}); }
    void TearDown() override { Physics2D::SetGravity({0.0f, -1.0f}); }
};

// A small box hanging 0.5 units below a fixed hinge at (0, 2).
Rigidbody2D* HangBox(Engine& engine, Vector2 hinge = {0.0f, 2.0f}) {
    GameObject* object = engine.CreateObject("box");
    object->transform()->SetPosition({hinge.x, hinge.y - 0.5f, 0.0f});
    auto* body = object->AddComponent<Rigidbody2D>();
    body->size = {0.2f, 0.2f};
    body->gravityScale = 4.0f;
    auto* joint = object->AddComponent<HingeJoint2D>();
    joint->anchor = {0.0f, 0.5f};
    joint->connectedAnchor = hinge;
    return body;
}

TEST_F(PhysicsWorldTest, AHungBodySwingsWithGravityAndMovesItsObject) {
    HeadlessBackend app;
    app.engine().SetPhysics(std::make_unique<PhysicsWorld>());
    Rigidbody2D* box = HangBox(app.engine());
    app.Advance(1.0f);
    EXPECT_NEAR(box->position().x, 0.0f, 1e-4f);  // straight down: it stays

    Physics2D::SetGravity({1.0f, 0.0f});
    app.Advance(1.0f);
    EXPECT_GT(box->position().x, 0.2f);
    // The object follows the body, and the hinge holds it at its length.
    EXPECT_FLOAT_EQ(box->transform()->position().x, box->position().x);
    const Vector2 p = box->position();
    EXPECT_NEAR(std::hypot(p.x, p.y - 2.0f), 0.5f, 0.01f);
}

TEST_F(PhysicsWorldTest, StepsAreFixedWhateverTheFrameLengths) {
    auto run = [](std::vector<float> frames) {
        HeadlessBackend app;
        app.engine().SetPhysics(std::make_unique<PhysicsWorld>());
        Physics2D::SetGravity({0.7f, -0.3f});
        Rigidbody2D* box = HangBox(app.engine());
        app.Step();  // Start makes the body
        for (float dt : frames) {
            app.Step(dt);
        }
        return std::pair{box->position(), PhysicsWorld::Of(app.engine())->stepCount()};
    };
    const auto even = run(std::vector<float>(60, 1.0f / 60.0f));
    const auto again = run(std::vector<float>(60, 1.0f / 60.0f));
    const auto halves = run(std::vector<float>(30, 1.0f / 30.0f));
    EXPECT_EQ(even.first, again.first);  // bit for bit
    EXPECT_EQ(even.first, halves.first);
    EXPECT_EQ(even.second, halves.second);
}

TEST_F(PhysicsWorldTest, ARestingBodyWakesWhenTheGravityTurns) {
    HeadlessBackend app;
    app.engine().SetPhysics(std::make_unique<PhysicsWorld>());
    Rigidbody2D* box = HangBox(app.engine());
    app.Advance(3.0f);
    EXPECT_FALSE(box->awake());
    EXPECT_FALSE(app.engine().physics()->moving());
    Physics2D::SetGravity({-1.0f, -1.0f});
    app.Step();
    EXPECT_TRUE(app.engine().physics()->moving());
    app.Advance(1.0f);
    EXPECT_LT(box->position().x, -0.1f);
}

TEST_F(PhysicsWorldTest, DestroyingABodyTakesItsHingeAlong) {
    HeadlessBackend app;
    app.engine().SetPhysics(std::make_unique<PhysicsWorld>());
    Rigidbody2D* top = HangBox(app.engine());
    GameObject* lower = app.engine().CreateObject("lower");
    lower->transform()->SetPosition({0.0f, 1.0f, 0.0f});
    lower->AddComponent<Rigidbody2D>()->size = {0.2f, 0.2f};
    auto* joint = lower->AddComponent<HingeJoint2D>();
    joint->connectedBody = top;
    joint->anchor = {0.0f, 0.25f};
    joint->connectedAnchor = {0.0f, -0.25f};
    app.Step();
    ASSERT_TRUE(joint->connected());
    EXPECT_EQ(PhysicsWorld::Of(app.engine())->bodyCount(), 2);

    app.engine().Destroy(top->gameObject());
    app.Advance(0.5f);
    EXPECT_FALSE(joint->connected());
    EXPECT_EQ(PhysicsWorld::Of(app.engine())->bodyCount(), 1);
    EXPECT_LT(lower->transform()->position().y, 1.0f);  // falls freely now
}

TEST_F(PhysicsWorldTest, AHiddenBodyStopsAndAnImpulseMovesAShownOne) {
    HeadlessBackend app;
    app.engine().SetPhysics(std::make_unique<PhysicsWorld>());
    Rigidbody2D* box = HangBox(app.engine());
    app.Advance(0.5f);
    box->gameObject()->SetActive(false);
    box->AddImpulse({1.0f, 0.0f});
    app.Advance(0.5f);
    EXPECT_NEAR(box->position().x, 0.0f, 1e-4f);

    box->gameObject()->SetActive(true);
    box->AddImpulse({0.05f, 0.0f});
    app.Advance(0.2f);
    EXPECT_GT(box->position().x, 0.05f);
}

TEST_F(PhysicsWorldTest, WithoutAWorldABodyLogsAndStaysPut) {
    HeadlessBackend app;
    Rigidbody2D* box = HangBox(app.engine());
    app.Advance(0.5f);
    EXPECT_TRUE(app.log().Contains("Rigidbody2D on box: the engine has no physics world"));
    EXPECT_EQ(box->position(), Vector2(0.0f, 1.5f));
    EXPECT_EQ(box->body(), nullptr);
}

}  // namespace
}  // namespace aq
