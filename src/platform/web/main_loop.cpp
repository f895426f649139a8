// The frame loop in the browser: the page calls one frame per display refresh and the game
// returns to it after each, as a page must. The loop also follows the page's safe area as the
// phone turns, feeds the device's tilt to the game, and tells the page about the first frame
// and about the end of the game.
#include "platform/sdl/main_loop.hpp"

#include <emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>

#include "platform/device/app_services.hpp"
#include "platform/engine/input.hpp"
#include "platform/engine/screen.hpp"
#include "platform/sdl/sdl_backend.hpp"

namespace aq {
namespace {

constexpr float kLongestFrame = 0.1f;  // a tab in the background resumes with this step
constexpr double kStandardGravity = 9.80665;

struct Loop {
    SdlBackend* sdl = nullptr;
    Engine* engine = nullptr;
    double lastMs = 0.0;
    uint64_t frames = 0;
};

// The page's safe-area insets in CSS pixels, top in the high half; -1 while unchanged.
// JavaScript, kept as written.
// clang-format off
EM_JS(int, TakeChangedInsets, (), {
    if (!Module.aqInsetsChanged)
        return -1;
    Module.aqInsetsChanged = false;
    const i = Module.aqSafeInsets ? Module.aqSafeInsets() : {top : 0, bottom : 0};
    return (Math.round(i.top) << 16) | (Math.round(i.bottom) & 0xffff);
});
// clang-format on

// The last drawn frames' cost in milliseconds of the page's thread, for the page and its
// tests.
// JavaScript, kept as written.
// clang-format off
EM_JS(void, TellPageFrameCost, (double ms), {
    const costs = Module.aqFrameMs || (Module.aqFrameMs = []);
    costs.push(ms);
    if (costs.length > 240)
        costs.shift();
});
// clang-format on

// JavaScript, kept as written.
// clang-format off
EM_JS(void, TellPageFirstFrame, (), {
    if (Module.aqFirstFrame)
        Module.aqFirstFrame();
});
// clang-format on

// JavaScript, kept as written.
// clang-format off
EM_JS(void, TellPageGameEnded, (), {
    if (Module.aqGameEnded)
        Module.aqGameEnded();
});
// clang-format on

// The screen's angle to the device's natural portrait, so that "down" follows a turned page.
// JavaScript, kept as written.
// clang-format off
EM_JS(int, ScreenAngle, (), {
    const o = screen.orientation;
    return o && typeof o.angle === "number" ? o.angle : (window.orientation || 0);
});
// clang-format on

// accelerationIncludingGravity points away from the ground, in m/s², on the device's axes;
// the game wants the pull of gravity in g on the screen's axes, (0, -1) when upright.
EM_BOOL OnMotion(int, const EmscriptenDeviceMotionEvent* e, void*) {
    if ((e->supportedFields &
         EMSCRIPTEN_DEVICE_MOTION_EVENT_SUPPORTS_ACCELERATION_INCLUDING_GRAVITY) == 0) {
        return EM_FALSE;
    }
    double x = -e->accelerationIncludingGravityX / kStandardGravity;
    double y = -e->accelerationIncludingGravityY / kStandardGravity;
    const double z = -e->accelerationIncludingGravityZ / kStandardGravity;
    // At 90 the device's top points left on the screen; at 270, right.
    const double dx = x;
    const double dy = y;
    switch (((ScreenAngle() % 360) + 360) % 360) {
        case 90:
            x = -dy;
            y = dx;
            break;
        case 180:
            x = -dx;
            y = -dy;
            break;
        case 270:
            x = dy;
            y = -dx;
            break;
        default:
            break;
    }
    Input::SetAcceleration({static_cast<float>(x), static_cast<float>(y), static_cast<float>(z)});
    return EM_FALSE;
}

void Step(void* arg) {
    auto* loop = static_cast<Loop*>(arg);
    if (App().quitRequested()) {
        emscripten_cancel_main_loop();
        TellPageGameEnded();
        return;
    }
    if (const int insets = TakeChangedInsets(); insets >= 0) {
        loop->sdl->SetSafeInsets(insets >> 16, insets & 0xffff);
    }
    const double now = emscripten_get_now();
    const int fps = Screen::Instance().targetFrameRate();
    float dt = 1.0f / static_cast<float>(fps > 0 ? fps : 60);
    if (loop->frames > 0) {
        dt = std::min(static_cast<float>((now - loop->lastMs) / 1000.0), kLongestFrame);
    }
    loop->lastMs = now;
    // A still screen costs only the check that nothing changed; only drawn frames count.
    if (loop->sdl->Frame(*loop->engine, dt)) {
        TellPageFrameCost(emscripten_get_now() - now);
    }
    if (loop->frames++ == 0) {
        if (loop->sdl->onFirstFrame) {
            loop->sdl->onFirstFrame();
        }
        TellPageFirstFrame();
    }
}

}  // namespace

int RunMainLoop(SdlBackend& sdl, Engine& engine, const RunOptions& /*options*/) {
    // Lives for the page: the browser keeps calling Step after main has given up its turn.
    static Loop loop;
    loop.sdl = &sdl;
    loop.engine = &engine;
    emscripten_set_devicemotion_callback(nullptr, EM_FALSE, OnMotion);
    // Frames at the display's own rate; the call hands the thread to the browser for good,
    // so what main holds on its stack stays alive.
    emscripten_set_main_loop_arg(Step, &loop, 0, 1);
    return 0;
}

}  // namespace aq
