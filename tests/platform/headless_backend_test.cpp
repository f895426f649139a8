/*
 * Runs whole scenes through `HeadlessBackend`, with no window or sound device, and reads the
 * results from what it records: frames, opened links and played clips. Time moves only when a test
 * calls `Step` or `Advance`, so delays and clip lengths can be checked exactly. The backend also
 * stands behind `App()` while it lives, which is why the tests keep it in a local variable for
 * their whole scene.
 */
#include <gtest/gtest.h>

#include <memory>

#include "platform/audio/audio_source.hpp"
#include "platform/ui/button.hpp"
#include "platform/engine/canvas.hpp"
#include "platform/headless/headless_backend.hpp"
#include "platform/ui/image.hpp"
#include "platform/engine/main_thread_dispatcher.hpp"
#include "platform/engine/rect_transform.hpp"
#include "platform/engine/tween.hpp"

namespace aq {
namespace {

// A window that slides in from above when shown and shows its star when it arrives.
class SlidingWindow : public Component {
  public:
    GameObject* star = nullptr;

  protected:
    void OnEnable() override {
        // The start position is set before the tween is made, so the move runs from y 1260 down to
        // 0. This happens at each enabling, so reopening the window slides it in again.
        transform()->SetLocalPosition({0, 1260, 0});
        Tween::MoveTo(gameObject(), {.position = Vector3{0, 0, 0},
                                     .islocal = true,
                                     .delay = 0.3f,
                                     .time = 0.1f,
                                     .oncomplete = [this] { star->SetActive(true); }});
    }
};

TEST(HeadlessBackendTest, StarIsShownFourTenthsOfASecondAfterTheWindowOpens) {
    HeadlessBackend app(1080, 1920);
    Engine& engine = app.engine();
    GameObject* canvas = engine.CreateObject("canvas");
    canvas->AddComponent<Canvas>();
    GameObject* window = engine.CreateObject("window", canvas->transform());
    window->SetActive(false);
    window->AddComponent<RectTransform>()->SetSizeDelta({600, 600});
    GameObject* star = engine.CreateObject("star", window->transform());
    star->AddComponent<RectTransform>();
    star->AddComponent<Image>()->sprite = {"star"};
    star->SetActive(false);
    // The window is still inactive here, so `OnEnable` waits for `SetActive(true)` below. That
    // leaves time to set `star`, which the tween's completion callback uses without a null check.
    window->AddComponent<SlidingWindow>()->star = star;
    app.Advance(1.0f);

    window->SetActive(true);
    // The delay of 0.3 s plus the move of 0.1 s ends at 0.4 s. At 0.35 s the window is still
    // moving and the star hidden; the next 0.05 s completes the move and the star is already in
    // that frame.
    app.Advance(0.35f);
    EXPECT_EQ(app.lastFrame().FindPicture("star"), nullptr);
    app.Advance(0.05f);
    EXPECT_NE(app.lastFrame().FindPicture("star"), nullptr);
    EXPECT_EQ(window->transform()->localPosition(), (Vector3{0, 0, 0}));
    EXPECT_NEAR(app.time(), 1.4, 1e-6);
    EXPECT_EQ(app.frames().back().frame, app.lastFrame().frame);
}

TEST(HeadlessBackendTest, LinksOpenedThroughTheAppAreRecorded) {
    {
        HeadlessBackend app(1080, 1920);
        App().OpenURL("https://example.com/privacy");
        App().Quit();
        EXPECT_EQ(app.urls().urls(), (std::vector<std::string>{"https://example.com/privacy"}));
        EXPECT_TRUE(app.app().quitRequested());
        EXPECT_EQ(App().screenHeight(), 1920);
    }
    // The backend's services are in place only during the inner scope. Once it is destroyed,
    // `App()` must no longer give a headless object, or later callers would reach a dead one.
    EXPECT_EQ(dynamic_cast<HeadlessAppServices*>(&App()), nullptr);
}

TEST(HeadlessBackendTest, AdvanceLandsOnTheAskedTime) {
    HeadlessBackend app(540, 1080, 0.25f);
    // The last step is shortened to fit: two steps of 0.25 s leave 0.1 s, so the clock ends on 0.6
    // and not on 0.75.
    app.Advance(0.6f);
    EXPECT_NEAR(app.time(), 0.6, 1e-6);
    EXPECT_EQ(app.engine().frameCount(), 3u);  // 0.25, 0.25, 0.1
}

TEST(HeadlessBackendTest, TheDispatcherIsDrainedOnceAFrame) {
    HeadlessBackend app;
    int ran = 0;
    // The inner item is queued while the first `Step` drains the queue, so it waits for the
    // second. Running it at once would let work that requeues itself hold up a frame forever.
    MainThreadDispatcher::Instance().Enqueue([&] {
        ++ran;
        MainThreadDispatcher::Instance().Enqueue([&] { ++ran; });
    });
    app.Step();
    EXPECT_EQ(ran, 1);
    app.Step();
    EXPECT_EQ(ran, 2);
}

TEST(HeadlessBackendTest, PlayReplacesWhatTheSourceWasPlaying) {
    HeadlessBackend app;
    GameObject* o = app.engine().CreateObject("audio");
    auto* source = o->AddComponent<AudioSource>();
    auto* other = o->AddComponent<AudioSource>();
    // Length is samples divided by rate: 22050 / 22050 gives 1 s for "tap", and 2205 / 22050 gives
    // 0.1 s for "click".
    auto tap = std::make_shared<AudioClip>("tap", 22050, 1, std::vector<float>(22050, 0.0f));
    auto click = std::make_shared<AudioClip>("click", 22050, 1, std::vector<float>(2205, 0.0f));
    source->clip = tap;
    source->Play();
    other->clip = tap;
    other->Play();
    // Giving the source a new clip and calling `Play` reuses its voice, so voice 0 now reports
    // "click". The second source on the same object has its own voice and goes on with "tap".
    source->clip = click;
    source->SetMute(true);
    source->Play();
    ASSERT_EQ(app.audio().played().size(), 3u);
    EXPECT_EQ(app.audio().played()[2].volume, 0.0f);  // muted: plays silently
    EXPECT_EQ(app.audio().Current(app.audio().played()[0].voice), "click");
    EXPECT_EQ(app.audio().Current(app.audio().played()[1].voice), "tap");
    EXPECT_TRUE(source->isPlaying());
    // 0.2 s is past the end of the 0.1 s click but well inside the 1 s tap, so one source has
    // finished while the other still plays.
    app.Advance(0.2f);
    EXPECT_FALSE(source->isPlaying());  // a 0.1 s clip has ended
    EXPECT_TRUE(other->isPlaying());

    o->SetActive(false);  // a hidden source stops and plays nothing
    EXPECT_EQ(app.audio().Current(app.audio().played()[1].voice), "");
    other->Play();
    // The count stays at 3 because `Play` on a source of an inactive object leaves no record, not
    // even a silent one as muting does.
    EXPECT_EQ(app.audio().played().size(), 3u);
}

}  // namespace
}  // namespace aq
