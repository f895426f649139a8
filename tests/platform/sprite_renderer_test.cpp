#include <gtest/gtest.h>

#include <cmath>

#include "platform/engine/camera.hpp"
#include "platform/engine/engine.hpp"
#include "platform/render/sprite_renderer.hpp"

namespace aq {
namespace {

struct BoundsCase {
    const char* what;
    Vector2 size;
    Vector2 pivot;
    float angle;
    Vector3 parentScale;
    Vector3 center;
    Vector3 boxSize;
};

TEST(SpriteRendererTest, WorldBoundsFollowRotationScaleAndPivot) {
    const float r2 = std::sqrt(2.0f);
    const BoundsCase cases[] = {
        {"plain", {2, 1}, {0.5f, 0.5f}, 0, {1, 1, 1}, {3, 4, 0}, {2, 1, 0}},
        {"quarter turn", {2, 1}, {0.5f, 0.5f}, 90, {1, 1, 1}, {3, 4, 0}, {1, 2, 0}},
        {"eighth turn", {2, 2}, {0.5f, 0.5f}, 45, {1, 1, 1}, {3, 4, 0}, {2 * r2, 2 * r2, 0}},
        {"scaled parent", {2, 1}, {0.5f, 0.5f}, 0, {2, 3, 1}, {6, 12, 0}, {4, 3, 0}},
        {"bottom-left pivot", {2, 1}, {0, 0}, 0, {1, 1, 1}, {4, 4.5f, 0}, {2, 1, 0}},
        {"pivot under a turn", {2, 1}, {0, 0}, 90, {1, 1, 1}, {2.5f, 5, 0}, {1, 2, 0}},
    };
    for (const BoundsCase& c : cases) {
        Engine engine;
        GameObject* parent = engine.CreateObject("parent");
        parent->transform()->SetLocalScale(c.parentScale);
        GameObject* o = engine.CreateObject("sprite", parent->transform());
        o->transform()->SetLocalPosition({3, 4, 0});
        o->transform()->SetLocalRotation(Rotation::Euler(c.angle));
        auto* r = o->AddComponent<SpriteRenderer>();
        r->SetSprite({"tile", c.size, c.pivot});
        const Bounds b = r->bounds();
        EXPECT_NEAR(b.center.x, c.center.x, 1e-4f) << c.what;
        EXPECT_NEAR(b.center.y, c.center.y, 1e-4f) << c.what;
        EXPECT_NEAR(b.size.x, c.boxSize.x, 1e-4f) << c.what;
        EXPECT_NEAR(b.size.y, c.boxSize.y, 1e-4f) << c.what;
        EXPECT_NEAR(b.max().y - b.min().y, c.boxSize.y, 1e-4f) << c.what;
    }
}

TEST(SpriteRendererTest, NoPictureGivesAnEmptyBoxAtTheObject) {
    Engine engine;
    GameObject* o = engine.CreateObject("empty");
    o->transform()->SetPosition({1, 2, 3});
    auto* r = o->AddComponent<SpriteRenderer>();
    EXPECT_EQ(r->bounds(), (Bounds{{1, 2, 3}, {0, 0, 0}}));
}

TEST(SpriteRendererTest, DrawCommandCarriesScreenRectangleTurnAndMirror) {
    Screen::Instance().SetSize(1000, 1000);
    Engine engine;
    auto* cam = engine.CreateObject("camera")->AddComponent<Camera>();
    cam->orthographicSize = 5;  // 100 pixels per unit, origin at the centre
    GameObject* o = engine.CreateObject("car");
    o->transform()->SetPosition({1, 0, 0});
    auto* r = o->AddComponent<SpriteRenderer>();
    r->SetSprite({"car", {2, 1}, {0.5f, 0.5f}});
    r->color = {1, 0, 0, 0.5f};

    o->transform()->SetRotation(Rotation::HalfTurnY());
    engine.Tick(0.0f);
    ASSERT_EQ(engine.drawList().commands.size(), 1u);
    const DrawCommand& mirrored = engine.drawList().commands[0];
    EXPECT_EQ(mirrored.picture, "car");
    EXPECT_EQ(mirrored.color, (Color{1, 0, 0, 0.5f}));
    EXPECT_TRUE(mirrored.flipX);
    EXPECT_NEAR(mirrored.rotation, 0.0f, 1e-4f);
    EXPECT_NEAR(mirrored.center.x, 600.0f, 1e-3f);
    EXPECT_NEAR(mirrored.size.x, 200.0f, 1e-3f);

    o->transform()->SetRotation(Rotation::Euler(-90));
    engine.Tick(0.0f);
    const DrawCommand& turned = engine.drawList().commands[0];
    EXPECT_FALSE(turned.flipX);
    EXPECT_NEAR(turned.rotation, -90.0f, 1e-3f);
    EXPECT_NEAR(turned.size.x, 200.0f, 1e-3f);
    EXPECT_NEAR(turned.size.y, 100.0f, 1e-3f);
    Screen::Instance().SetSize(540, 1080);
}

}  // namespace
}  // namespace aq
