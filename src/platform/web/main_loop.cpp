// The frame loop in the browser: the page calls one frame per display refresh and the game
// returns to it after each, as a page must. While nothing moves the loop stops asking for
// display frames and sleeps until input, a page event, main-thread work or the engine's next
// due time wakes it, with a still frame now and then from a plain timer, as the desktop's loop
// does. The loop also follows the page's safe area as the phone turns, feeds the device's tilt
// to the game, and tells the page about the first frame and about the end of the game.
#include "platform/sdl/main_loop.hpp"

#include <emscripten.h>
#include <emscripten/eventloop.h>
#include <emscripten/html5.h>
#include <emscripten/stack.h>

#include <algorithm>

#include "platform/device/app_services.hpp"
#include "platform/engine/input.hpp"
#include "platform/engine/main_thread_dispatcher.hpp"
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
    bool asleep = false;
    bool held = false;  // asleep under the page's card, with game time stopped
    long timer = 0;     // the pending still frame while asleep
    bool ended = false;
};

Loop& TheLoop() {
    // Lives for the page: the browser keeps calling Step after main has given up its turn.
    static Loop loop;
    return loop;
}

// Whether the page holds the game, as under its turn-the-phone card.
// JavaScript, kept as written.
// clang-format off
EM_JS(int, PageHoldsGame, (), { return Module.aqHeld ? 1 : 0; });
// clang-format on

// Tells the page whether the loop sleeps, so that its input listeners wake it only then.
// JavaScript, kept as written.
// clang-format off
EM_JS(void, TellPageAsleep, (int asleep), {
    Module.aqAsleep = !!asleep;
    Module.aqSleeps = (Module.aqSleeps || 0) + (asleep ? 1 : 0);
});
// clang-format on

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
    if (Module.aqListenForInput)
        Module.aqListenForInput();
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

// iOS reports motion with the opposite signs to every other browser (and to the standard).
// JavaScript, kept as written.
// clang-format off
EM_JS(int, MotionSignsInverted, (), {
    const ua = navigator.userAgent || "";
    return /iPhone|iPad|iPod/.test(ua) || (navigator.platform === "MacIntel" && navigator.maxTouchPoints > 1) ? 1 : 0;
});
// clang-format on

// accelerationIncludingGravity points away from the ground, in m/s², on the device's axes;
// the game wants the pull of gravity in g on the screen's axes, (0, -1) when upright.
EM_BOOL OnMotion(int, const EmscriptenDeviceMotionEvent* e, void*) {
    if ((e->supportedFields &
         EMSCRIPTEN_DEVICE_MOTION_EVENT_SUPPORTS_ACCELERATION_INCLUDING_GRAVITY) == 0) {
        return EM_FALSE;
    }
    static const double sign = MotionSignsInverted() != 0 ? 1.0 : -1.0;
    double x = sign * e->accelerationIncludingGravityX / kStandardGravity;
    double y = sign * e->accelerationIncludingGravityY / kStandardGravity;
    const double z = sign * e->accelerationIncludingGravityZ / kStandardGravity;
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

double FramePeriod() {
    const int fps = Screen::Instance().targetFrameRate();
    return 1.0 / (fps > 0 ? fps : 60);
}

void Sleep(Loop& loop);
void StillFrame(void* arg);

// One frame of dt; false once the game has ended.
bool RunFrame(Loop& loop, float dt) {
    if (App().quitRequested()) {
        loop.ended = true;
        emscripten_cancel_main_loop();
        TellPageGameEnded();
        return false;
    }
    if (const int insets = TakeChangedInsets(); insets >= 0) {
        loop.sdl->SetSafeInsets(insets >> 16, insets & 0xffff);
    }
    const double started = emscripten_get_now();
    // A still screen costs only the check that nothing changed; only drawn frames count.
    if (loop.sdl->Frame(*loop.engine, dt)) {
        TellPageFrameCost(emscripten_get_now() - started);
    }
    if (loop.frames++ == 0) {
        if (loop.sdl->onFirstFrame) {
            loop.sdl->onFirstFrame();
        }
        TellPageFirstFrame();
    }
    return true;
}

// The time since the last frame; after a sleep, what passed beyond one period goes to the
// engine as idle time, so that what starts moving now starts from where it rests.
float TakeStep(Loop& loop, bool afterSleep) {
    const double now = emscripten_get_now();
    const double period = FramePeriod();
    double gap = loop.frames > 0 ? (now - loop.lastMs) / 1000.0 : period;
    loop.lastMs = now;
    if (afterSleep && gap > period) {
        loop.sdl->Slept(*loop.engine, gap - period);
        gap = period;
    }
    return std::min(static_cast<float>(gap), kLongestFrame);
}

// Asleep with no timer and no game time passing: the page wakes the loop once it lets go.
void Hold(Loop& loop) {
    loop.held = true;
    if (!loop.asleep) {
        loop.asleep = true;
        emscripten_pause_main_loop();
        TellPageAsleep(1);
    }
    emscripten_clear_timeout(loop.timer);
    loop.timer = 0;
}

void Step(void* arg) {
    auto& loop = *static_cast<Loop*>(arg);
    if (PageHoldsGame() != 0) {
        Hold(loop);
        return;
    }
    if (RunFrame(loop, TakeStep(loop, false)) && !loop.sdl->FrameDue(*loop.engine)) {
        Sleep(loop);
    }
}

// Stops the display frames; a timer runs a still frame when the engine is next due, and at
// least as often as the desktop's loop wakes.
void Sleep(Loop& loop) {
    if (!loop.asleep) {
        loop.asleep = true;
        emscripten_pause_main_loop();
        TellPageAsleep(1);
    }
    const double wait = std::min(loop.engine->SecondsUntilDue(), SdlBackend::kLongestSleep);
    emscripten_clear_timeout(loop.timer);
    loop.timer = emscripten_set_timeout(StillFrame, std::max(wait, 0.0) * 1000.0, &loop);
}

// Back to display frames; the first one counts the sleep as idle time.
void Wake(Loop& loop) {
    if (!loop.asleep || loop.ended) {
        return;
    }
    if (PageHoldsGame() != 0) {
        Hold(loop);
        return;
    }
    loop.asleep = false;
    emscripten_clear_timeout(loop.timer);
    loop.timer = 0;
    TellPageAsleep(0);
    // The first display frame after the sleep must not step over it; time held stopped.
    if (loop.held) {
        loop.held = false;
        loop.lastMs = emscripten_get_now();
    } else {
        TakeStep(loop, true);
    }
    emscripten_resume_main_loop();
}

// A frame from the sleep's timer, with no display frame asked for: when it finds something
// moving, the display frames come back.
void StillFrame(void* arg) {
    auto& loop = *static_cast<Loop*>(arg);
    loop.timer = 0;
    if (!loop.asleep || loop.ended || loop.held) {
        return;
    }
    if (PageHoldsGame() != 0) {
        Hold(loop);
        return;
    }
    if (!RunFrame(loop, TakeStep(loop, true))) {
        return;
    }
    if (loop.sdl->FrameDue(*loop.engine)) {
        Wake(loop);
    } else {
        Sleep(loop);
    }
}

void WakeFromDispatcher() {
    Wake(TheLoop());
}

// The game lives on in the frames of main and its callees (the engine, the scene, the
// backend). Handing the thread to the browser leaves them by a thrown exception, and every call
// on the way out that had clean-ups to run puts the stack pointer back to where that call
// began: above those frames, so the next call from the page (the first frame, an input
// handler) would write its own frames over the game. Which calls do that depends on inlining,
// so an -O3 build was only spared by luck and an -Os one broke at the first tap. Once main has
// given up its turn, and before anything else runs, the stack pointer goes back to here.
void KeepCallersStack() {
    EM_ASM({ addOnPostRun(function() { stackRestore($0); }); }, emscripten_stack_get_current());
}

}  // namespace

// The page's listeners call this on input, resizing and visibility changes while asleep.
extern "C" EMSCRIPTEN_KEEPALIVE void aq_wake() {
    Wake(TheLoop());
}

// The page calls this right after a release event has reached SDL: a frame now, so that what
// the release does is done within its own task; the display frames go on as they were.
extern "C" EMSCRIPTEN_KEEPALIVE void aq_input_now() {
    Loop& loop = TheLoop();
    if (loop.ended || loop.frames == 0 || loop.held || PageHoldsGame() != 0) {
        return;
    }
    const bool wasAsleep = loop.asleep;
    if (!RunFrame(loop, TakeStep(loop, wasAsleep))) {
        return;
    }
    if (wasAsleep && loop.sdl->FrameDue(*loop.engine)) {
        Wake(loop);
    }
}

int RunMainLoop(SdlBackend& sdl, Engine& engine, const RunOptions& /*options*/) {
    Loop& loop = TheLoop();
    loop.sdl = &sdl;
    loop.engine = &engine;
    emscripten_set_devicemotion_callback(nullptr, EM_FALSE, OnMotion);
    // Work posted for the main thread (the ad stand-in's timers) wakes a sleeping loop.
    MainThreadDispatcher::Instance().SetWakeUp(&WakeFromDispatcher);
    KeepCallersStack();
    // Frames at the display's own rate; the call hands the thread to the browser for good.
    emscripten_set_main_loop_arg(Step, &loop, 0, 1);
    return 0;
}

}  // namespace aq
