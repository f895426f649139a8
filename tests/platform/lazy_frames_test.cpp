// Lazy frames: the engine says when a frame can change the picture, how long nothing is due,
// and lets idle time pass so that what starts moving afterwards moves as without the pause.

#include <gtest/gtest.h>

#include <limits>
#include <thread>
#include <vector>

#include "platform/draw/hidden_commands.hpp"
#include "platform/engine/canvas.hpp"
#include "platform/engine/coroutine.hpp"
#include "platform/engine/main_thread_dispatcher.hpp"
#include "platform/engine/rect_transform.hpp"
#include "platform/engine/tween.hpp"
#include "platform/headless/headless_backend.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/image.hpp"

namespace aq {
namespace {

struct Panel {
    GameObject* canvas;
    GameObject* box;
    Button* button;
};

// A canvas over a 540 x 1080 screen with one plain box that is also a button.
Panel MakePanel(Engine& engine) {
    Panel p{};
    p.canvas = engine.CreateObject("canvas");
    p.canvas->AddComponent<Canvas>();
    p.box = engine.CreateObject("box", p.canvas->transform());
    p.box->AddComponent<RectTransform>()->SetSizeDelta({100, 100});
    p.box->AddComponent<Image>();
    p.button = p.box->AddComponent<Button>();
    return p;
}

TEST(LazyFramesTest, AStillScreenPresentsNoFrameUntilTappedOrMoved) {
    HeadlessBackend app;
    Engine& engine = app.engine();
    const Panel panel = MakePanel(engine);
    int clicks = 0;
    panel.button->onClick.AddListener([&] { ++clicks; });
    app.Frames(2);
    const std::size_t settled = app.presentedFrames();
    EXPECT_GE(settled, 1u);
    app.Advance(2.0f);
    EXPECT_EQ(app.presentedFrames(), settled);
    EXPECT_FALSE(engine.NeedsFrame());
    EXPECT_EQ(engine.SecondsUntilDue(), std::numeric_limits<double>::infinity());

    engine.Tap({270, 540});
    EXPECT_TRUE(engine.NeedsFrame()) << "queued input";
    app.Step();
    EXPECT_EQ(clicks, 1);

    Tween::MoveTo(panel.box, {.x = 50.0f, .islocal = true, .time = 0.5f});
    EXPECT_TRUE(engine.NeedsFrame());
    const std::size_t before = app.presentedFrames();
    app.Advance(0.5f);
    EXPECT_EQ(app.presentedFrames(), before + 30) << "each frame of the move";
    app.Step();
    EXPECT_FALSE(engine.NeedsFrame()) << "the move is over";
}

TEST(LazyFramesTest, ShowingOrHidingAnObjectAsksForAFrame) {
    HeadlessBackend app;
    const Panel panel = MakePanel(app.engine());
    app.Frames(2);
    ASSERT_FALSE(app.engine().NeedsFrame());
    panel.box->SetActive(false);
    EXPECT_TRUE(app.engine().NeedsFrame());
    const std::size_t before = app.presentedFrames();
    app.Step();
    EXPECT_EQ(app.presentedFrames(), before + 1);
}

TEST(LazyFramesTest, AnotherThreadAsksForAFrameOrQueuesWork) {
    HeadlessBackend app;
    Engine& engine = app.engine();
    MakePanel(engine);
    app.Frames(2);
    ASSERT_FALSE(engine.NeedsFrame());
    std::thread([] { MainThreadDispatcher::Instance().RequestFrame(); }).join();
    EXPECT_TRUE(engine.NeedsFrame());
    app.Step();
    EXPECT_FALSE(engine.NeedsFrame()) << "the request was taken";

    bool ran = false;
    std::thread([&ran] {
        MainThreadDispatcher::Instance().Enqueue([&ran] { ran = true; });
    }).join();
    EXPECT_TRUE(engine.NeedsFrame());
    app.Step();
    EXPECT_TRUE(ran);
}

Coroutine WaitThenFlag(bool* flag) {
    co_await WaitSeconds{1.5f};
    *flag = true;
}

TEST(LazyFramesTest, IdleTimeCountsForRoutinesAndTweenDelays) {
    HeadlessBackend app;
    Engine& engine = app.engine();
    const Panel panel = MakePanel(engine);
    bool flag = false;
    engine.StartCoroutine(WaitThenFlag(&flag));
    Tween::MoveTo(panel.box, {.x = 60.0f, .islocal = true, .delay = 2.0f, .time = 1.0f});
    app.Frames(2);
    EXPECT_FALSE(engine.NeedsFrame()) << "a wait and a delay move nothing";
    EXPECT_NEAR(engine.SecondsUntilDue(), 1.5 - 2.0 / 60.0, 1e-5);

    engine.Idle(engine.SecondsUntilDue());
    EXPECT_TRUE(engine.NeedsFrame());
    app.Step();
    EXPECT_TRUE(flag);
    EXPECT_TRUE(engine.NeedsFrame()) << "what the routine changed, an Update shows next frame";
    app.Step();
    EXPECT_FALSE(engine.NeedsFrame());
    EXPECT_NEAR(engine.SecondsUntilDue(), 2.0 - engine.time(), 1e-5) << "the delay counted on";
}

// A tween whose delay passes in idle time stands where it would after frames all along.
TEST(LazyFramesTest, ATweenWokenFromIdleMovesAsWithEveryFrame) {
    std::vector<float> continuous;
    std::vector<float> woken;
    for (bool idle : {false, true}) {
        HeadlessBackend app;
        Engine& engine = app.engine();
        const Panel panel = MakePanel(engine);
        Tween::MoveTo(panel.box, {.x = 90.0f, .islocal = true, .delay = 1.0f, .time = 0.5f});
        app.Step();
        if (idle) {
            // What the window does: sleep until due, let all but one frame pass as idle time.
            while (!engine.NeedsFrame()) {
                const double due = engine.SecondsUntilDue();
                engine.Idle(due - app.step());
                app.Step();
            }
        }
        std::vector<float>& xs = idle ? woken : continuous;
        while (engine.time() < 1.6) {
            app.Step();
            if (engine.time() > 1.0) {
                xs.push_back(panel.box->transform()->localPosition().x);
            }
        }
    }
    ASSERT_EQ(continuous.size(), woken.size());
    for (std::size_t i = 0; i < continuous.size(); ++i) {
        EXPECT_NEAR(woken[i], continuous[i], 1e-3f) << i;
    }
}

TEST(LazyFramesTest, AWakeUpIsDueAtItsTimeAndOnlyOnce) {
    HeadlessBackend app;
    Engine& engine = app.engine();
    app.Frames(2);
    ASSERT_FALSE(engine.NeedsFrame());
    const double at = engine.time() + 2.5;
    engine.WakeAt(at);
    engine.WakeAt(at);  // asked again: still one moment
    engine.WakeAt(at + 1.0);
    EXPECT_NEAR(engine.SecondsUntilDue(), 2.5, 1e-9);
    EXPECT_FALSE(engine.NeedsFrame());
    engine.Idle(2.5 - 1e-3);
    EXPECT_FALSE(engine.NeedsFrame());
    engine.Idle(1e-3);
    EXPECT_TRUE(engine.NeedsFrame());
    app.Step(0.0f);
    EXPECT_NEAR(engine.SecondsUntilDue(), 1.0, 1e-9);
    engine.WakeAt(engine.time() - 1.0);  // already past: the next frame
    EXPECT_TRUE(engine.NeedsFrame());
}

TEST(HiddenCommandsTest, OnlyAnOpaquePlainRectangleOverTheWholeScreenHides) {
    auto rect = [](float x0, float y0, float x1, float y1, Color color, std::string picture) {
        DrawCommand c;
        c.kind = DrawKind::Image;
        c.corners = {Vector2{x0, y0}, Vector2{x1, y0}, Vector2{x1, y1}, Vector2{x0, y1}};
        c.color = color;
        c.picture = std::move(picture);
        return c;
    };
    const Color opaque{0.2f, 0.3f, 0.4f, 1.0f};
    const struct {
        const char* what;
        DrawCommand cover;
        bool hides;
    } cases[] = {
        {"opaque, whole screen", rect(0, 0, 540, 1080, opaque, ""), true},
        {"larger than the screen", rect(-10, -10, 600, 1200, opaque, ""), true},
        {"see-through", rect(0, 0, 540, 1080, {0, 0, 0, 0.5f}, ""), false},
        {"a picture (may have holes)", rect(0, 0, 540, 1080, opaque, "panel"), false},
        {"short of the top", rect(0, 0, 540, 1000, opaque, ""), false},
        {"turned",
         [&] {
             DrawCommand c = rect(0, 0, 540, 1080, opaque, "");
             c.corners = {Vector2{-300, 540}, Vector2{270, -600}, Vector2{840, 540},
                          Vector2{270, 1680}};
             return c;
         }(),
         false},
    };
    for (const auto& c : cases) {
        DrawList list;
        list.commands.push_back(rect(10, 10, 20, 20, opaque, "below"));
        list.commands.push_back(c.cover);
        list.commands.push_back(rect(10, 10, 20, 20, opaque, "above"));
        DropHidden(list, 540, 1080);
        EXPECT_EQ(list.FindPicture("below") == nullptr, c.hides) << c.what;
        EXPECT_NE(list.FindPicture("above"), nullptr) << c.what;
        EXPECT_EQ(list.commands.size(), c.hides ? 2u : 3u) << c.what;
    }
}

}  // namespace
}  // namespace aq
