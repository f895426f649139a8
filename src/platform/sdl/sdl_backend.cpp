#include "platform/sdl/sdl_backend.hpp"

#include <SDL_image.h>
#include <SDL_ttf.h>
#ifdef __GLIBC__
#include <malloc.h>
#endif

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "platform/base/log.hpp"
#include "platform/device/app_services.hpp"
#include "platform/device/keyboard_presence.hpp"
#include "platform/engine/input.hpp"
#include "platform/engine/main_thread_dispatcher.hpp"
#include "platform/sdl/sdl_audio_sink.hpp"
#include "platform/sdl/video_driver.hpp"

namespace aq {
namespace {

constexpr int kMinWindowWidth = 180;
constexpr int kMinWindowHeight = 320;
constexpr float kLongestFrame = 0.1f;  // longer gaps (a drag of the window) count as this

// Shared by every backend in the process: 0 until Open registers it, and the maximum Uint32 if SDL
// had no event number left, in which case no wake-up is installed.
Uint32 wakeEvent = 0;

// Any thread: an event that ends the main loop's wait.
void WakeMainLoop() {
    // The event carries nothing but its type. HandleEvent has no case for it; merely being drained
    // sets eventsArrived_, which makes the next Frame tick.
    SDL_Event e{};
    e.type = wakeEvent;
    SDL_PushEvent(&e);
}

// Freed pixels above this are handed back to the system at once.
constexpr std::size_t kReleaseBytes = 4u << 20;

// Hands the heap's free pages back to the system: the first frame's rasterising threads and
// the caches' evictions leave large free blocks that would otherwise stay resident.
void ReleaseFreeMemory() {
#ifdef __GLIBC__
    malloc_trim(0);
#endif
}

// Takes a difference of two performance counter readings, later minus earlier; the subtraction is
// unsigned, so the order matters.
double Seconds(uint64_t ticks) {
    return static_cast<double>(ticks) / static_cast<double>(SDL_GetPerformanceFrequency());
}

}  // namespace

// With the error code, a missing /dev/dri gives an empty listing instead of an exception, so the
// answer is false there. Names are matched by prefix: "renderD128" and "card0" count, "by-path"
// does not.
bool HasGraphicsDevice() {
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator("/dev/dri", ec)) {
        const std::string name = entry.path().filename().string();
        if (name.rfind("renderD", 0) == 0 || name.rfind("card", 0) == 0) {
            return true;
        }
    }
    return false;
}

// The bottom inset is clamped first and the top gets what is left, so the height can't go
// negative. Height 1000 with insets 50 and 30 gives y 30 and height 920; height 100 with top 50
// and bottom 80 cuts top to 20 and leaves height 0.
PixelRect SafeAreaFor(int width, int height, int insetTop, int insetBottom) {
    const float h = static_cast<float>(std::max(height, 0));
    const float bottom = std::clamp(static_cast<float>(insetBottom), 0.0f, h);
    const float top = std::clamp(static_cast<float>(insetTop), 0.0f, h - bottom);
    return {0.0f, bottom, static_cast<float>(std::max(width, 0)), h - bottom - top};
}

SdlBackend::SdlBackend() = default;

SdlBackend::~SdlBackend() {
    MainThreadDispatcher::Instance().SetWakeUp(nullptr);
    if (rasterizer_) {
        Log("caches at the end: " + rasterizer_->Describe());
    }
    rasterizer_.reset();
    if (renderer_) {
        SDL_DestroyRenderer(renderer_);
    }
    if (window_) {
        SDL_DestroyWindow(window_);
    }
    if (ttfInitialised_) {
        TTF_Quit();
    }
    if (sdlInitialised_) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    }
}

bool SdlBackend::Open(const WindowOptions& options, std::string* error) {
    auto fail = [&](std::string why) {
        if (error) {
            *error = std::move(why);
        }
        return false;
    };
    options_ = options;
    if (!ChooseVideoDriver(options.offscreen, error)) {
        return false;
    }
    // Touches arrive as finger events; mouse clicks must not be turned into touches as well.
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        const char* display = SDL_getenv("DISPLAY");
        return fail(std::string("cannot open a display: ") + SDL_GetError() +
                    (display && *display ? std::string(" (DISPLAY=") + display + ")" : ""));
    }
    sdlInitialised_ = true;
    if (wakeEvent == 0) {
        wakeEvent = SDL_RegisterEvents(1);
    }
    if (wakeEvent != static_cast<Uint32>(-1)) {
        MainThreadDispatcher::Instance().SetWakeUp(&WakeMainLoop);
    }
    const char* driver = SDL_GetCurrentVideoDriver();
    const std::string driverName = driver ? driver : "";
    if (!IsVisibleVideoDriver(options.offscreen, driverName, error)) {
        return false;
    }
    Log("video driver " + driverName);
    if (TTF_Init() != 0) {
        Log(std::string("texts are off: ") + TTF_GetError());
    } else {
        ttfInitialised_ = true;
    }

    // Hidden until its first frame is drawn, so that it never shows blank.
    const Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_HIDDEN;
    window_ =
        SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                         std::max(options.width, 1), std::max(options.height, 1), flags);
    if (!window_) {
        return fail(std::string("cannot open a window: ") + SDL_GetError());
    }
    if (!options.icon.empty()) {
        if (SDL_Surface* icon = IMG_Load(options.icon.c_str())) {
            SDL_SetWindowIcon(window_, icon);
            SDL_FreeSurface(icon);
        } else {
            Log("no window icon: " + options.icon.string() + ": " + IMG_GetError());
        }
    }
    if (!options.offscreen) {
        // Dragging the window down to a sliver would leave no room to lay anything out.
        SDL_SetWindowMinimumSize(window_, std::min(options.width, kMinWindowWidth),
                                 std::min(options.height, kMinWindowHeight));
    }

    const bool software = options.renderer == WindowOptions::Renderer::Software ||
                          (options.renderer == WindowOptions::Renderer::Auto &&
                           !options.offscreen && !HasGraphicsDevice());
    if (!software) {
        Uint32 renderFlags = SDL_RENDERER_ACCELERATED;
        if (options.vsync && !options.offscreen) {
            renderFlags |= SDL_RENDERER_PRESENTVSYNC;
        }
        renderer_ = SDL_CreateRenderer(window_, -1, renderFlags);
    }
    if (!renderer_) {
        // Straight to the window's pixels, without a GPU texture in between.
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    }
    if (!renderer_) {
        return fail(std::string("cannot draw in the window: ") + SDL_GetError());
    }
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(renderer_, &info) == 0) {
        rendererName_ = info.name ? info.name : "";
        // The software renderer accepts the flag but cannot wait for the display.
        vsync_ = (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0 && rendererName_ != "software";
    }
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    rasterizer_ = std::make_unique<DrawListRasterizer>(renderer_);
    if (options.accelerometer && !options.offscreen) {
        accelerometer_.Open();
    }
    Log("renderer " + rendererName_ + (vsync_ ? " with vsync" : " without vsync"));
    // Until the first press tells: a page without a fine pointer is a phone's.
    Input::SetLastPointer(DeviceHasKeyboard() ? PointerKind::Mouse : PointerKind::Touch);
    SyncScreen();
    return true;
}

void SdlBackend::SetSafeInsets(int top, int bottom) {
    if (top == options_.safeTop && bottom == options_.safeBottom) {
        return;
    }
    options_.safeTop = top;
    options_.safeBottom = bottom;
    SyncScreen(true);
}

void SdlBackend::SyncScreen(bool insetsChanged) {
    int w = 0;
    int h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    if (w == outputWidth_ && h == outputHeight_ && !insetsChanged) {
        return;
    }
    const bool resized = outputWidth_ != 0;
    redraw_ = true;
    outputWidth_ = w;
    outputHeight_ = h;
    // Insets are given in window points; the screen counts output pixels.
    int ww = 0;
    int wh = 0;
    SDL_GetWindowSize(window_, &ww, &wh);
    const float k = wh > 0 ? static_cast<float>(h) / static_cast<float>(wh) : 1.0f;
    Screen& screen = Screen::Instance();
    screen.SetSize(w, h);
    rasterizer_->SetBudgets(static_cast<long>(w) * h);
    screen.SetPixelsPerPoint(ww > 0 ? static_cast<float>(w) / static_cast<float>(ww) : 1.0f);
    screen.SetSafeArea(SafeAreaFor(screen.width(), screen.height(),
                                   static_cast<int>(static_cast<float>(options_.safeTop) * k),
                                   static_cast<int>(static_cast<float>(options_.safeBottom) * k)));
    if (resized) {
        onResize.Invoke(screen.width(), screen.height());
    }
}

void SdlBackend::HandleEvent(Engine& engine, const SDL_Event& e) {
    // Whatever is not a pointer's motion is answered in a frame of its own at once.
    if (e.type != SDL_MOUSEMOTION && e.type != SDL_FINGERMOTION) {
        answerNow_ = true;
    }
    switch (e.type) {
        case SDL_QUIT:
            closed_ = true;
            return;
        case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
                SyncScreen();
            }
            // The window system may have thrown away what was presented.
            if (e.window.event == SDL_WINDOWEVENT_EXPOSED ||
                e.window.event == SDL_WINDOWEVENT_SHOWN ||
                e.window.event == SDL_WINDOWEVENT_RESTORED) {
                redraw_ = true;
            }
            return;
        case SDL_KEYDOWN:
            if (auto key = TranslateKey(e.key)) {
                onKeyDown.Invoke(*key);
            }
            return;
        default:
            break;
    }
    if (const std::optional<PointerKind> kind = PressKind(e)) {
        Input::SetLastPointer(*kind);
    }
    PointerSpace space;
    SDL_GetWindowSize(window_, &space.windowWidth, &space.windowHeight);
    space.outputWidth = outputWidth_;
    space.outputHeight = outputHeight_;
    if (e.type == SDL_MOUSEWHEEL) {
        int mx = 0;
        int my = 0;
        SDL_GetMouseState(&mx, &my);
        const auto zoom = TranslateWheel(e.wheel, SDL_GetModState(),
                                         {static_cast<float>(mx), static_cast<float>(my)}, space);
        const Screen& screen = Screen::Instance();
        if (zoom && screen.OnStage(zoom->position.x, zoom->position.y)) {
            engine.PointerZoom({screen.StageX(zoom->position.x), zoom->position.y}, zoom->factor);
        }
        return;
    }
    if (auto action = TranslatePointer(e, space, pointer_)) {
        // The game sees stage pixels; a press beside the stage, and what follows it, is dropped.
        const Screen& screen = Screen::Instance();
        if (action->phase == PointerPhase::Secondary) {
            if (screen.OnStage(action->position.x, action->position.y)) {
                engine.PointerSecondary({screen.StageX(action->position.x), action->position.y});
            }
            return;
        }
        if (action->phase == PointerPhase::Zoom) {
            // A pinch follows the press it grew from, on the stage or not.
            if (pointerOnStage_) {
                engine.PointerZoom({screen.StageX(action->position.x), action->position.y},
                                   action->factor, action->pan);
            }
            return;
        }
        if (action->phase == PointerPhase::Down) {
            pointerOnStage_ = screen.OnStage(action->position.x, action->position.y);
        }
        if (!pointerOnStage_) {
            return;
        }
        action->position.x = screen.StageX(action->position.x);
        switch (action->phase) {
            case PointerPhase::Down:
                engine.PointerDown(action->position);
                break;
            case PointerPhase::Move:
                engine.PointerMove(action->position);
                break;
            case PointerPhase::Up:
                engine.PointerUp(action->position);
                break;
            case PointerPhase::Secondary:
            case PointerPhase::Zoom:
                break;
        }
    }
}

bool SdlBackend::PumpEvents(Engine& engine) {
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        eventsArrived_ = true;
        HandleEvent(engine, e);
    }
    accelerometer_.Poll();
    // Catches a size change that came without an event; when nothing changed it returns early.
    SyncScreen();
    return !closed_;
}

// Passing no previous list makes the rasterizer draw everything. The list is then kept as drawn_,
// the base against which Frame draws the next changes.
void SdlBackend::Draw(const Engine& engine) {
    rasterizer_->Draw(engine.drawList(), {0.0f, 0.0f, 0.0f, 1.0f}, nullptr,
                      Screen::Instance().stage().x);
    drawn_ = engine.drawList();
}

void SdlBackend::Present() {
    // The software renderer draws into the window's own pixels: only what the frame changed
    // is sent to the window (all of a 1080 x 2400 window is 10 MB to copy).
    if (const std::vector<SDL_Rect>* changed = rasterizer_->ChangedPixels()) {
        SDL_RenderFlush(renderer_);
        if (!changed->empty()) {
            SDL_UpdateWindowSurfaceRects(window_, changed->data(),
                                         static_cast<int>(changed->size()));
        }
        return;
    }
    SDL_RenderPresent(renderer_);
}

void SdlBackend::AwaitFrame(Engine& engine, double seconds) {
    const uint64_t until =
        SDL_GetPerformanceCounter() +
        static_cast<uint64_t>(seconds * static_cast<double>(SDL_GetPerformanceFrequency()));
    answerNow_ = false;
    while (!answerNow_ && !closed_) {
        const uint64_t now = SDL_GetPerformanceCounter();
        const int ms = now < until ? static_cast<int>(Seconds(until - now) * 1000.0) : 0;
        if (ms <= 0 || SDL_WaitEventTimeout(nullptr, ms) == 0) {
            return;
        }
        // The frame's own pump finds nothing left; what came counts as having come for it.
        PumpEvents(engine);
    }
}

bool SdlBackend::FrameDue(const Engine& engine) const {
    // SDL_HasEvents only looks at the queue, so whatever it finds is still there for PumpEvents.
    return eventsArrived_ || redraw_ || engine.NeedsFrame() ||
           SDL_HasEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
}

void SdlBackend::Slept(Engine& engine, double seconds) {
    engine.Idle(seconds);
    idleSeconds_ += seconds;
}

bool SdlBackend::Frame(Engine& engine, float dt) {
    PumpEvents(engine);
    if (!FrameDue(engine) && idleSeconds_ + static_cast<double>(dt) < kLongestSleep) {
        engine.Idle(dt);
        idleSeconds_ += static_cast<double>(dt);
        return false;
    }
    idleSeconds_ = 0.0;
    eventsArrived_ = false;
    engine.Tick(dt);
    const bool drawn = redraw_ || engine.pictureChanged();
    if (drawn) {
        rasterizer_->BeginFrame(engine.time());
        if (redraw_) {
            Draw(engine);
        } else {
            // The window still holds the last picture: only what changed is drawn again.
            rasterizer_->Draw(engine.drawList(), {0.0f, 0.0f, 0.0f, 1.0f}, &drawn_,
                              Screen::Instance().stage().x);
            drawn_ = engine.drawList();
        }
    } else {
        rasterizer_->Trim(engine.time());
    }
    // What the caches free next is due at a whole second, so that one waking frame frees
    // everything that aged meanwhile.
    if (const double due = rasterizer_->NextTrimAt(); std::isfinite(due)) {
        engine.WakeAt(std::ceil(due));
    }
    freedBytes_ += rasterizer_->TakeFreedBytes();
    if (freedBytes_ >= kReleaseBytes) {
        freedBytes_ = 0;
        ReleaseFreeMemory();
    }
    if (!drawn) {
        return false;
    }
    if (presented_ == 0 && !options_.offscreen) {
        SDL_ShowWindow(window_);
    }
    Present();
    redraw_ = false;
    ++presented_;
    return true;
}

bool SdlBackend::SaveScreenshot(const std::filesystem::path& file, std::string* error) {
    auto fail = [&](const std::string& why) {
        if (error) {
            *error = "cannot save " + file.string() + ": " + why;
        }
        return false;
    };
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, outputWidth_, outputHeight_, 32,
                                                    SDL_PIXELFORMAT_ARGB8888);
    if (!s) {
        return fail(SDL_GetError());
    }
    bool ok = SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, s->pixels,
                                   s->pitch) == 0;
    // The message is copied now, before later SDL calls can replace it.
    std::string why = ok ? "" : SDL_GetError();
    if (ok && IMG_SavePNG(s, file.c_str()) != 0) {
        ok = false;
        why = IMG_GetError();
    }
    SDL_FreeSurface(s);
    return ok || fail(why);
}

int SdlBackend::Run(Engine& engine, const RunOptions& options) {
    const int fps = Screen::Instance().targetFrameRate();
    const double period = 1.0 / (fps > 0 ? fps : 60);
    uint64_t last = SDL_GetPerformanceCounter();
    uint64_t firstFrame = 0;
    float dt = static_cast<float>(period);
    for (uint64_t frame = 0; options.maxFrames == 0 || frame < options.maxFrames; ++frame) {
        if (frame > 0 && !FrameDue(engine)) {
            // Nothing moves: sleep until an event or the next routine due. A counted run or a
            // timed screenshot keeps counting frames at the frame rate.
            double wait = std::min({engine.SecondsUntilDue(), kLongestSleep, audioWait_});
            if (options.maxFrames != 0 || options.screenshotAfter >= 0.0) {
                wait = std::min(wait, period);
            }
            if (options.seconds > 0.0) {
                const double left =
                    options.seconds - Seconds(SDL_GetPerformanceCounter() - firstFrame);
                wait = std::clamp(left, 0.0, wait);
            }
            SDL_WaitEventTimeout(nullptr, static_cast<int>(std::ceil(wait * 1000.0)));
            // The sleep passes as idle time and the waking frame steps by at most a period, so
            // what starts moving now starts from where it rests.
            const uint64_t woke = SDL_GetPerformanceCounter();
            const double gap = Seconds(woke - last);
            Slept(engine, std::max(gap - period, 0.0));
            dt = static_cast<float>(std::min(gap, period));
            last = woke;
        }
        const uint64_t ticks = engine.frameCount();
        Frame(engine, dt);
        if (audio_) {
            audioWait_ = audio_->Poll(Seconds(SDL_GetPerformanceCounter()));
        }
        if (closed_ || App().quitRequested()) {
            break;
        }
        const uint64_t now = SDL_GetPerformanceCounter();
        if (frame == 0) {
            firstFrame = now;
            if (onFirstFrame) {
                onFirstFrame();
            }
            ReleaseFreeMemory();
        }
        if (options.seconds > 0.0 && Seconds(now - firstFrame) >= options.seconds) {
            break;
        }
        if (options.screenshotAfter >= 0.0 &&
            Seconds(now - firstFrame) >= options.screenshotAfter) {
            // Drawn again: after presenting, the back buffer need not hold the last picture.
            Draw(engine);
            std::string error;
            const bool saved = SaveScreenshot(options.screenshotFile, &error);
            Present();
            if (!saved) {
                Log(error);
                screenshotError_ = error;
                return 1;
            }
            return 0;
        }
        if (engine.frameCount() == ticks) {
            continue;  // the sleep's time is counted already
        }
        // Without vsync (or when it does not hold the frame), wait out the rest of the period,
        // unless a press, a release or a key comes first: its frame runs at once.
        const double spent = Seconds(SDL_GetPerformanceCounter() - last);
        if (spent < period) {
            AwaitFrame(engine, period - spent);
        }
        const uint64_t next = SDL_GetPerformanceCounter();
        dt = std::min(static_cast<float>(Seconds(next - last)), kLongestFrame);
        last = next;
    }
    return 0;
}

// The backend's destructor releases only the video and event subsystems it started; this ends all
// of SDL at once.
void ShutdownSdl() {
    SDL_Quit();
}

}  // namespace aq
