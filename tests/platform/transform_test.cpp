#include <gtest/gtest.h>

#include "platform/engine/engine.hpp"

namespace aq {
namespace {

void ExpectNear(Vector3 a, Vector3 b) {
    EXPECT_NEAR(a.x, b.x, 1e-4f);
    EXPECT_NEAR(a.y, b.y, 1e-4f);
    EXPECT_NEAR(a.z, b.z, 1e-4f);
}

TEST(TransformTest, WorldPlacementComposesParentTurnScaleAndOffset) {
    Engine engine;
    GameObject* parent = engine.CreateObject("parent");
    parent->transform()->SetPosition({10, 0, 0});
    parent->transform()->SetLocalRotation(Rotation::Euler(90));
    parent->transform()->SetLocalScale({2, 2, 1});
    GameObject* child = engine.CreateObject("child", parent->transform());
    child->transform()->SetLocalPosition({1, 0, 0});
    ExpectNear(child->transform()->position(), {10, 2, 0});
    EXPECT_FLOAT_EQ(child->transform()->rotation().z, 90.0f);
    ExpectNear(parent->transform()->InverseTransformPoint({10, 2, 0}), {1, 0, 0});

    // Moving the parent moves the child (the cached world placement follows).
    parent->transform()->SetPosition({0, 0, 0});
    ExpectNear(child->transform()->position(), {0, 2, 0});
}

TEST(TransformTest, SetParentKeepsWorldOrLocalPlacementAsAsked) {
    Engine engine;
    GameObject* parent = engine.CreateObject("parent");
    parent->transform()->SetPosition({5, 5, 0});
    parent->transform()->SetLocalScale({2, 2, 1});

    GameObject* kept = engine.CreateObject("kept");
    kept->transform()->SetPosition({1, 1, 0});
    kept->transform()->SetParent(parent->transform(), true);
    ExpectNear(kept->transform()->position(), {1, 1, 0});
    ExpectNear(kept->transform()->localPosition(), {-2, -2, 0});
    ExpectNear(kept->transform()->lossyScale(), {1, 1, 1});

    GameObject* moved = engine.CreateObject("moved");
    moved->transform()->SetPosition({1, 1, 0});
    moved->transform()->SetParent(parent->transform(), false);
    ExpectNear(moved->transform()->localPosition(), {1, 1, 0});
    ExpectNear(moved->transform()->position(), {7, 7, 0});

    // A parent inside the object's own subtree is refused.
    parent->transform()->SetParent(kept->transform(), true);
    EXPECT_EQ(parent->transform()->parent(), nullptr);
}

TEST(TransformTest, HalfTurnAboutYMirrorsAndComposes) {
    Engine engine;
    GameObject* o = engine.CreateObject("vehicle");
    o->transform()->SetRotation(Rotation::HalfTurnY());
    ExpectNear(o->transform()->TransformPoint({1, 2, 3}), {-1, 2, -3});
    // A z turn under a mirrored parent turns the other way in the world.
    GameObject* child = engine.CreateObject("wheel", o->transform());
    child->transform()->SetLocalRotation(Rotation::Euler(30));
    const Rotation world = child->transform()->rotation();
    EXPECT_TRUE(world.yHalfTurn);
    ExpectNear(world.Apply({1, 0, 0}),
               o->transform()->TransformPoint(Rotation::Euler(30).Apply({1, 0, 0})));
    child->transform()->SetRotation(Rotation::Euler(45));
    EXPECT_FALSE(child->transform()->rotation().yHalfTurn);
    EXPECT_NEAR(child->transform()->rotation().z, 45.0f, 1e-4f);
}

TEST(TransformTest, FromToZTurnsOneDirectionOntoAnother) {
    struct Case {
        Vector2 from, to;
        float angle;
    };
    const Case cases[] = {
        {{0, 1}, {1, 0}, -90}, {{0, 1}, {-1, 0}, 90}, {{0, 1}, {0, -1}, 180},
        {{0, 1}, {0, 1}, 0},   {{1, 1}, {-1, 1}, 90}, {{0, 0}, {1, 0}, 0},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(Rotation::FromToZ(c.from, c.to).z, c.angle, 1e-4f);
    }
}

}  // namespace
}  // namespace aq
