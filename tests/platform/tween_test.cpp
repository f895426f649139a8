#include <gtest/gtest.h>

#include <cmath>

#include "platform/engine/camera.hpp"
#include "platform/engine/easing.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/tap_control.hpp"
#include "platform/engine/tween.hpp"
#include "platform/headless/headless_backend.hpp"

namespace aq {
namespace {

struct EaseCase {
    EaseType type;
    float quarter, half, threeQuarters;
};

TEST(EasingTest, CurvesAtAQuarterHalfAndThreeQuarters) {
    const double pi = 3.14159265358979323846;
    const EaseCase cases[] = {
        {EaseType::linear, 0.25f, 0.5f, 0.75f},
        {EaseType::easeInSine, static_cast<float>(1 - std::cos(pi / 8)),
         static_cast<float>(1 - std::cos(pi / 4)), static_cast<float>(1 - std::cos(3 * pi / 8))},
        {EaseType::easeInQuad, 0.0625f, 0.25f, 0.5625f},
        {EaseType::easeOutQuad, 0.4375f, 0.75f, 0.9375f},
        {EaseType::easeInOutSine, static_cast<float>((1 - std::cos(pi / 4)) / 2), 0.5f,
         static_cast<float>((1 - std::cos(3 * pi / 4)) / 2)},
    };
    for (const EaseCase& c : cases) {
        EXPECT_NEAR(Ease(c.type, 0.25f), c.quarter, 1e-6f) << static_cast<int>(c.type);
        EXPECT_NEAR(Ease(c.type, 0.5f), c.half, 1e-6f) << static_cast<int>(c.type);
        EXPECT_NEAR(Ease(c.type, 0.75f), c.threeQuarters, 1e-6f) << static_cast<int>(c.type);
        EXPECT_EQ(Ease(c.type, 0.0f), 0.0f);
        EXPECT_EQ(Ease(c.type, 1.0f), 1.0f);
    }
    EXPECT_EQ(EaseTypeFromName("easeInSine"), EaseType::easeInSine);
    EXPECT_EQ(EaseTypeFromName("easeInSideways"), std::nullopt);
}

class TweenTest : public ::testing::Test {
  protected:
    Engine engine;
    GameObject* o = engine.CreateObject("target");
    int completions = 0;
};

TEST_F(TweenTest, MoveFollowsTheCurveAndLandsExactlyThenCallsBack) {
    o->transform()->SetPosition({0, 0, 0});
    Tween::MoveTo(o, {.position = Vector3{4, 8, 0},
                      .time = 1.0f,
                      .easetype = EaseType::easeInSine,
                      .oncomplete = [this] { ++completions; }});
    const float expected[] = {Ease(EaseType::easeInSine, 0.25f), Ease(EaseType::easeInSine, 0.5f),
                              Ease(EaseType::easeInSine, 0.75f)};
    for (float e : expected) {
        engine.Tick(0.25f);
        EXPECT_NEAR(o->transform()->position().x, 4 * e, 1e-5f);
        EXPECT_NEAR(o->transform()->position().y, 8 * e, 1e-5f);
        EXPECT_EQ(completions, 0);
    }
    engine.Tick(0.25f);
    EXPECT_EQ(o->transform()->position(), (Vector3{4, 8, 0}));
    EXPECT_EQ(completions, 1);
    engine.Tick(0.25f);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(Tween::Count(o), 0u);
}

TEST_F(TweenTest, DelayedLocalMoveStartsFromWhereTheObjectIsWhenTheDelayEnds) {
    GameObject* parent = engine.CreateObject("parent");
    parent->transform()->SetPosition({100, 0, 0});
    o->transform()->SetParent(parent->transform(), false);
    o->transform()->SetLocalPosition({0, 10, 0});
    Tween::MoveTo(o, {.position = Vector3{0, 0, 0},
                      .islocal = true,
                      .delay = 0.3f,
                      .time = 0.1f,
                      .oncomplete = [this] { ++completions; }});
    engine.Tick(0.1f);
    o->transform()->SetLocalPosition({0, 20, 0});  // moved during the delay
    engine.Tick(0.1f);
    engine.Tick(0.05f);
    EXPECT_EQ(o->transform()->localPosition(), (Vector3{0, 20, 0}));
    engine.Tick(0.1f);  // 0.35 s: the delay is over, half-way
    EXPECT_NEAR(o->transform()->localPosition().y, 10.0f, 1e-4f);
    engine.Tick(0.05f);  // 0.4 s
    EXPECT_EQ(o->transform()->localPosition(), (Vector3{0, 0, 0}));
    EXPECT_EQ(o->transform()->position(), (Vector3{100, 0, 0}));
    EXPECT_EQ(completions, 1);
}

TEST_F(TweenTest, MovingOnlyXLeavesYAndZ) {
    o->transform()->SetPosition({11.4f, 2, -1});
    Tween::MoveTo(o, {.x = -11.4f, .time = 0.5f});
    engine.Tick(0.25f);
    EXPECT_NEAR(o->transform()->position().x, 0.0f, 1e-5f);
    engine.Tick(0.25f);
    EXPECT_EQ(o->transform()->position(), (Vector3{-11.4f, 2, -1}));
}

struct TurnCase {
    float from, to, halfway;
};

TEST_F(TweenTest, RotateTakesTheShorterWayAndLandsOnTheAskedAngle) {
    const TurnCase cases[] = {
        {-270, -360, -315}, {0, -90, -45}, {10, 350, 0}, {350, 10, 360}, {-360, 0, -360},
    };
    for (const TurnCase& c : cases) {
        o->transform()->SetLocalRotation(Rotation::Euler(c.from));
        Tween::RotateTo(o, {.z = c.to, .time = 0.1f});
        engine.Tick(0.05f);
        EXPECT_NEAR(o->transform()->rotation().z, c.halfway, 1e-3f) << c.from << " -> " << c.to;
        engine.Tick(0.05f);
        EXPECT_EQ(o->transform()->rotation().z, c.to);
    }
}

TEST_F(TweenTest, CancelledAndDestroyedTweensEndSilently) {
    Tween::MoveTo(o, {.x = 10, .time = 1, .oncomplete = [this] { ++completions; }});
    Tween::RotateTo(o, {.z = 90, .time = 1, .oncomplete = [this] { ++completions; }});
    engine.Tick(0.5f);
    Tween::Stop(o);
    const Vector3 stoppedAt = o->transform()->position();
    engine.Tick(1.0f);
    EXPECT_EQ(o->transform()->position(), stoppedAt);

    Tween::MoveTo(o, {.x = 10, .time = 1, .oncomplete = [this] { ++completions; }});
    engine.Tick(0.5f);
    engine.Destroy(o);
    engine.Tick(1.0f);
    EXPECT_EQ(completions, 0);
    EXPECT_EQ(engine.tweens().Count(), 0u);
}

TEST_F(TweenTest, ACallbackMayStartTheNextTween) {
    // A shuttle: each run ends by starting the run back.
    std::function<void()> run = [&] {
        const float target = o->transform()->position().x > 0 ? -1.0f : 1.0f;
        Tween::MoveTo(o, {.x = target, .time = 0.5f, .oncomplete = [&] {
                              ++completions;
                              run();
                          }});
    };
    o->transform()->SetPosition({-1, 0, 0});
    run();
    for (int i = 0; i < 4; ++i) {
        engine.Tick(0.25f);
    }
    EXPECT_EQ(completions, 2);
    EXPECT_EQ(o->transform()->position().x, -1.0f);
}

// A tap is handled during the time its frame covers, so its turn takes that frame's step: the
// first changed picture is the tap's own frame, and the turn then runs through the same angles
// at the same times as one started just before that frame.
TEST(TweenInTapFrameTest, ATapsTurnMovesInTheTapsFrameOnTheSameCurve) {
    HeadlessBackend app(1000, 1000, 0.02f);
    Engine& engine = app.engine();
    GameObject* cam = engine.CreateObject("camera");
    cam->transform()->SetPosition({0, 0, -10});
    cam->AddComponent<Camera>()->orthographicSize = 5;
    GameObject* tapped = engine.CreateObject("tapped");
    GameObject* twin = engine.CreateObject("twin");
    twin->transform()->SetPosition({3, 0, 0});
    const TweenArgs turn{
        .z = -90.0f, .islocal = true, .time = 0.1f, .easetype = EaseType::easeOutQuad};
    tapped->AddComponent<TapControl>()->onClick.AddListener([&] { Tween::RotateTo(tapped, turn); });
    app.Frames(2);

    Tween::RotateTo(twin, turn);  // between frames: runs from the next one
    app.Tap({500, 500});          // handled in the next frame's input step
    float last = 0.0f;
    for (int frame = 1; frame <= 5; ++frame) {
        const float angle = tapped->transform()->localRotation().z;
        EXPECT_EQ(angle, twin->transform()->localRotation().z) << "frame " << frame;
        const float expected =
            frame == 5 ? -90.0f
                       : -90.0f * Ease(EaseType::easeOutQuad, 0.2f * static_cast<float>(frame));
        EXPECT_NEAR(angle, expected, 1e-3f) << "frame " << frame;
        EXPECT_LT(angle, last) << "frame " << frame;
        last = angle;
        app.Step();
    }
    EXPECT_EQ(Tween::Count(tapped), 0u);
}

}  // namespace
}  // namespace aq
