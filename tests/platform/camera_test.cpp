/*
 * Checks an orthographic camera: conversions among screen pixels, viewport fractions and world
 * positions, the pixel rectangle and aspect that shape them, and the order in which the engine
 * lists its cameras. The fixture gives the shared Screen a known size before each test and sets
 * another one afterwards, because the single instance outlives the test. Cameras are made through
 * the fixture's engine, which also keeps the list of them.
 */
#include <gtest/gtest.h>

#include "platform/engine/camera.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/screen.hpp"

namespace aq {
namespace {

void ExpectNear(Vector3 a, Vector3 b) {
    EXPECT_NEAR(a.x, b.x, 1e-3f);
    EXPECT_NEAR(a.y, b.y, 1e-3f);
    EXPECT_NEAR(a.z, b.z, 1e-3f);
}

class CameraTest : public ::testing::Test {
  protected:
    void SetUp() override { Screen::Instance().SetSize(1080, 2160); }
    void TearDown() override { Screen::Instance().SetSize(540, 1080); }

    Camera* MakeCamera(float size, Vector3 position) {
        GameObject* o = engine.CreateObject("camera");
        o->transform()->SetPosition(position);
        auto* cam = o->AddComponent<Camera>();
        cam->orthographicSize = size;
        return cam;
    }
    Engine engine;
};

struct PointCase {
    Vector3 screen;
    Vector3 viewport;
    Vector3 world;
};

TEST_F(CameraTest, ScreenViewportAndWorldConvertBothWays) {
    // 10.8 half-height over 2160 pixels: 100 pixels per unit, view 10.8 x 21.6.
    Camera* cam = MakeCamera(10.8f, {0, 5, -10});
    // Last row: x 270 of 1080 is 0.25, and (0.25 - 0.5) * 10.8 = -2.7; y 1620 of 2160 is 0.75, and
    // 5 + 0.25 * 21.6 = 10.4. The z value is the distance in front of the camera at -10, so 0
    // gives -10 and 9.9 gives -0.1.
    const PointCase cases[] = {
        {{540, 1080, 10}, {0.5f, 0.5f, 10}, {0, 5, 0}},
        {{0, 0, 10}, {0, 0, 10}, {-5.4f, -5.8f, 0}},
        {{1080, 2160, 9.9f}, {1, 1, 9.9f}, {5.4f, 15.8f, -0.1f}},
        {{270, 1620, 0}, {0.25f, 0.75f, 0}, {-2.7f, 10.4f, -10}},
    };
    for (const PointCase& c : cases) {
        ExpectNear(cam->ScreenToViewportPoint(c.screen), c.viewport);
        ExpectNear(cam->ViewportToWorldPoint(c.viewport), c.world);
        ExpectNear(cam->ScreenToWorldPoint(c.screen), c.world);
        ExpectNear(cam->WorldToScreenPoint(c.world), c.screen);
        ExpectNear(cam->WorldToViewportPoint(c.world), c.viewport);
        ExpectNear(cam->ViewportToScreenPoint(c.viewport), c.screen);
    }
    EXPECT_FLOAT_EQ(cam->PixelsPerUnit(), 100.0f);
    // World units per screen pixel, as the field layout measures them.
    const float u =
        Vector3::Distance(cam->ScreenToWorldPoint({0, 0, 0}), cam->ScreenToWorldPoint({1, 0, 0}));
    // The tolerance is tighter than in ExpectNear, whose 1e-3 would be a tenth of the value.
    EXPECT_NEAR(u, 0.01f, 1e-6f);
}

TEST_F(CameraTest, PixelRectAndAspectFollowTheSafeAreaWhenSet) {
    Camera* cam = MakeCamera(10.0f, {0, 0, -10});
    EXPECT_FLOAT_EQ(cam->aspect(), 0.5f);
    cam->SetPixelRect({0, 100, 1080, 2000});
    // 1080 / 2000, where the full screen gave 1080 / 2160.
    EXPECT_FLOAT_EQ(cam->aspect(), 0.54f);
    // The safe area's bottom-left corner is the viewport origin.
    ExpectNear(cam->ScreenToViewportPoint({0, 100, 0}), {0, 0, 0});
    ExpectNear(cam->ScreenToWorldPoint({1080, 2100, 0}), {5.4f, 10, -10});
    cam->SetAspect(1.0f);
    // The set aspect wins over the rectangle's 0.54: half-width is 10 * 1 instead of 5.4.
    ExpectNear(cam->ViewportToWorldPoint({1, 1, 0}), {10, 10, -10});
    // The screen's own size is read live when no rectangle is set.
    cam->ResetPixelRect();
    cam->ResetAspect();
    Screen::Instance().SetSize(1000, 1000);
    EXPECT_FLOAT_EQ(cam->aspect(), 1.0f);
}

TEST_F(CameraTest, CamerasAreListedByDepth) {
    Camera* main = MakeCamera(5, {});
    Camera* field = MakeCamera(5, {});
    Camera* world = MakeCamera(5, {});
    main->depth = -1;
    field->depth = 1;
    world->depth = 0;
    // Ascending depth, -1, 0, 1, not the order of creation.
    EXPECT_EQ(engine.cameras(), (std::vector<Camera*>{main, world, field}));
    engine.Destroy(world->gameObject());
    // Destroy takes the camera off the list at once, with no Tick in between.
    EXPECT_EQ(engine.cameras(), (std::vector<Camera*>{main, field}));
}

}  // namespace
}  // namespace aq
