#include "platform/headless/headless_backend.hpp"

#include <algorithm>

#include "platform/engine/input.hpp"
#include "platform/engine/main_thread_dispatcher.hpp"

namespace aq {

namespace {
constexpr double kTimeTolerance = 1e-6;
}  // namespace

HeadlessBackend::HeadlessBackend(int width, int height, float step) : step_(step) {
    SetStep(step);
    // The whole window until a scene asks for a phone-shaped stage.
    Screen::Instance().SetPhoneStage(false);
    SetScreenSize(width, height);
    engine_.SetAudioSink(&audio_);
    SetApp(&app_);
    SetTilt({0.0f, -1.0f});
    Input::SetLastPointer(PointerKind::Mouse);
}

HeadlessBackend::~HeadlessBackend() {
    // Tear the scene down while the sinks still exist, and leave no work for the next one.
    engine_.Clear();
    engine_.SetAudioSink(nullptr);
    MainThreadDispatcher::Instance().Clear();
    Screen::Instance().SetPhoneStage(false);
    if (&App() == &app_) {
        SetApp(nullptr);
    }
    SetTilt({0.0f, -1.0f});
    Input::SetLastPointer(PointerKind::Mouse);
}

void HeadlessBackend::SetTilt(Vector2 tilt) {
    Input::SetAcceleration({tilt.x, tilt.y, 0.0f});
}

void HeadlessBackend::SetScreenSize(int width, int height) {
    Screen::Instance().SetSize(width, height);
}

void HeadlessBackend::SetSafeArea(PixelRect area) {
    Screen::Instance().SetSafeArea(area);
}

void HeadlessBackend::SetStep(float step) {
    step_ = step > 0.0f ? step : 1.0f / 60.0f;
}

void HeadlessBackend::Step() {
    Step(step_);
}

void HeadlessBackend::Step(float dt) {
    engine_.Tick(dt);
    presented_ += engine_.pictureChanged() ? 1 : 0;
    Record();
}

void HeadlessBackend::Advance(float seconds) {
    const double target = engine_.time() + static_cast<double>(seconds);
    while (engine_.time() + kTimeTolerance < target) {
        const double left = target - engine_.time();
        Step(left < static_cast<double>(step_) + kTimeTolerance ? static_cast<float>(left) : step_);
    }
}

void HeadlessBackend::Frames(int count) {
    for (int i = 0; i < count; ++i) {
        Step();
    }
}

int HeadlessBackend::RunLikeAWindow(float seconds, float frameStep,
                                    const std::function<void()>& afterFrame) {
    const double target = engine_.time() + static_cast<double>(seconds);
    const double step = frameStep > 0.0f ? static_cast<double>(frameStep) : step_;
    int frames = 0;
    while (engine_.time() + kTimeTolerance < target) {
        double dt = step;
        if (!engine_.NeedsFrame()) {
            const double wait = std::min(engine_.SecondsUntilDue(), target - engine_.time());
            if (wait > step) {
                engine_.Idle(wait - step);
            }
            dt = std::min(wait, step);
        }
        dt = std::min(dt, target - engine_.time());
        Step(static_cast<float>(dt));
        ++frames;
        if (afterFrame) {
            afterFrame();
        }
    }
    return frames;
}

void HeadlessBackend::Tap(Vector2 screen) {
    Pressed();
    engine_.Tap(screen);
    Step();
}

void HeadlessBackend::Pinch(Vector2 a0, Vector2 b0, Vector2 a1, Vector2 b1) {
    const auto mid = [](Vector2 a, Vector2 b) {
        return Vector2{(a.x + b.x) * 0.5f, (a.y + b.y) * 0.5f};
    };
    // Two fingers: whatever the other presses are made with.
    Input::SetLastPointer(PointerKind::Touch);
    engine_.PointerDown(a0);
    // The second finger's touch, then the step the fingers moved.
    engine_.PointerZoom(mid(a0, b0), 1.0f);
    const float span = Vector2::Distance(a0, b0);
    engine_.PointerZoom(mid(a0, b0), span > 0.0f ? Vector2::Distance(a1, b1) / span : 1.0f,
                        mid(a1, b1) - mid(a0, b0));
    Step();
}

void HeadlessBackend::SetKeepFrames(std::size_t count) {
    keepFrames_ = count;
    while (frames_.size() > keepFrames_) {
        frames_.pop_front();
    }
}

void HeadlessBackend::Record() {
    if (keepFrames_ == 0) {
        return;
    }
    if (frames_.size() == keepFrames_) {
        frames_.pop_front();
    }
    frames_.push_back(engine_.drawList());
}

}  // namespace aq
