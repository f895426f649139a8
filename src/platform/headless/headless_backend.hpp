#pragma once
// The engine without a window: a screen of a given size and safe area, time advanced by the
// caller in fixed (or given) steps, taps injected at screen points and hit-tested like real
// ones, and recorders for log lines, opened URLs, sounds and each frame's draw list.
//
//   HeadlessBackend app(1080, 2160);
//   BuildScene(app.engine());
//   app.Advance(0.4f);
//   EXPECT_NE(app.lastFrame().FindPicture("star"), nullptr);
//
// It sets the process-wide Screen and installs its app services (App()) while it lives; make
// one at a time.

#include <cstddef>
#include <deque>
#include <functional>

#include "platform/base/log.hpp"
#include "platform/base/math.hpp"
#include "platform/device/url_opener.hpp"
#include "platform/draw/draw_list.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/input.hpp"
#include "platform/engine/screen.hpp"
#include "platform/headless/headless_app_services.hpp"
#include "platform/headless/recording_audio_sink.hpp"

namespace aq {

class HeadlessBackend {
  public:
    explicit HeadlessBackend(int width = 540, int height = 1080, float step = 1.0f / 60.0f);
    ~HeadlessBackend();
    HeadlessBackend(const HeadlessBackend&) = delete;
    HeadlessBackend& operator=(const HeadlessBackend&) = delete;

    Engine& engine() { return engine_; }

    // Resizes the screen; the safe area becomes the whole screen.
    void SetScreenSize(int width, int height);
    void SetSafeArea(PixelRect area);

    // The device's tilt as its accelerometer would report it (Input::acceleration), in units
    // of gravity; upright (0, -1) until set, and again once this backend goes.
    void SetTilt(Vector2 tilt);

    float step() const { return step_; }
    void SetStep(float step);
    double time() const { return engine_.time(); }

    // One frame of the fixed step, or of dt.
    void Step();
    void Step(float dt);
    // Runs frames of the fixed step until `seconds` of game time have passed (the last frame
    // shorter when needed), so the clock lands on the asked time.
    void Advance(float seconds);
    // Advances whole frames.
    void Frames(int count);
    // Runs `seconds` of game time as a window does: a frame of `frameStep` while the engine
    // needs one, otherwise asleep until the next due time, that time passing as idle time and
    // the waking frame stepping by at most `frameStep`. `afterFrame`, when set, runs after
    // each frame. Answers the frames run.
    int RunLikeAWindow(float seconds, float frameStep,
                       const std::function<void()>& afterFrame = {});

    // What the presses from here on are made with, as a window backend tells it: each press
    // (a tap, a down, a secondary press, a zoom) sets Input::lastPointer. A mouse until set.
    void SetPointerKind(PointerKind kind) { pointerKind_ = kind; }

    // A press and release at a screen point (pixels, bottom-left origin), delivered in one
    // frame, which this runs.
    void Tap(Vector2 screen);
    // Pointer phases, delivered at the next frame (not run here).
    void PointerDown(Vector2 screen) {
        Pressed();
        engine_.PointerDown(screen);
    }
    void PointerMove(Vector2 screen) { engine_.PointerMove(screen); }
    void PointerUp(Vector2 screen) { engine_.PointerUp(screen); }
    void PointerSecondary(Vector2 screen) {
        Pressed();
        engine_.PointerSecondary(screen);
    }
    void PointerZoom(Vector2 screen, float factor, Vector2 pan = {}) {
        Pressed();
        engine_.PointerZoom(screen, factor, pan);
    }
    // Two fingers moving from (a0, b0) to (a1, b1) in one step, as a window backend reports
    // a pinch, delivered in one frame, which this runs. The press of `a0` comes first.
    void Pinch(Vector2 a0, Vector2 b0, Vector2 a1, Vector2 b1);

    RecordingLogSink& log() { return log_; }
    RecordingAudioSink& audio() { return audio_; }
    // The app services in use (App()): links opened through them are recorded in urls().
    HeadlessAppServices& app() { return app_; }
    RecordingUrlOpener& urls() { return app_.urls(); }

    // Frames whose picture differed from the one before: what a window would have presented.
    // Every Step still runs its frame, so tests keep their clock.
    std::size_t presentedFrames() const { return presented_; }

    // The draw list of the last frame, and of the last `keepFrames` frames (oldest first).
    const DrawList& lastFrame() const { return engine_.drawList(); }
    const std::deque<DrawList>& frames() const { return frames_; }
    void SetKeepFrames(std::size_t count);

  private:
    void Record();
    void Pressed() { Input::SetLastPointer(pointerKind_); }

    Engine engine_;
    PointerKind pointerKind_ = PointerKind::Mouse;
    RecordingLogSink log_;
    RecordingAudioSink audio_;
    HeadlessAppServices app_;
    float step_;
    std::size_t keepFrames_ = 120;
    std::deque<DrawList> frames_;
    std::size_t presented_ = 0;
};

}  // namespace aq
