#pragma once
// The engine in an SDL window: opens the window and its renderer, turns SDL's events into
// pointer phases and keys, keeps Screen in step with the window's size, runs frames at the
// target rate (vsync where the renderer has it, a timed wait otherwise, which a press or a key
// cuts short), and draws a frame's draw list only when its picture changed, sending the
// software renderer's window only the pixels that changed. While nothing moves, Run sleeps until
// input, main-thread work or the next routine due. With `offscreen` the window lives in memory on
// SDL's offscreen driver, for rendering pictures without a display.
//
//   SdlBackend sdl;
//   if (!sdl.Open(options, &error)) { ... }
//   BuildScene(engine);
//   sdl.Run(engine, {});

#include <SDL.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "platform/base/hook.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/key.hpp"
#include "platform/engine/screen.hpp"
#include "platform/sdl/draw_list_rasterizer.hpp"
#include "platform/sdl/sdl_accelerometer.hpp"
#include "platform/sdl/sdl_input.hpp"

namespace aq {

class SdlAudioSink;

struct WindowOptions {
    int width = 540;
    int height = 1080;
    // Pixels of the window kept clear of the interface at the top and bottom (a notch, a
    // gesture bar); the safe area is the rest.
    int safeTop = 0;
    int safeBottom = 0;
    std::string title = "Aqueduct";
    // A PNG the window shows as its icon (_NET_WM_ICON on X11); none when empty.
    std::filesystem::path icon;
    bool offscreen = false;
    // Auto draws with the GPU when the machine has a graphics device and with SDL's own
    // software renderer when it has none: an emulated GPU starts several times slower.
    enum class Renderer : uint8_t { Auto, Gpu, Software };
    Renderer renderer = Renderer::Auto;
    bool vsync = true;
    // Feed the device's accelerometer, where it has one, to Input::acceleration.
    bool accelerometer = true;
};

struct RunOptions {
    // Frames to run before returning; 0 runs until the window closes or the game quits.
    uint64_t maxFrames = 0;
    // Seconds to run (from the first frame) before returning; 0 for no limit.
    double seconds = 0.0;
    // Saves a PNG of the frame drawn once this many seconds have passed since the first frame,
    // then returns; negative for never.
    double screenshotAfter = -1.0;
    std::filesystem::path screenshotFile;
};

// Whether the machine has a graphics device (a GPU renderer would not be emulated).
bool HasGraphicsDevice();

// The safe area of a screen of this size with these insets, bottom-left origin.
PixelRect SafeAreaFor(int width, int height, int insetTop, int insetBottom);

class SdlBackend {
  public:
    // A still game runs a frame at least this often, for state that changes without telling
    // the loop (everything timed asks for its moment; this is a safety net, kept rare so that
    // a still screen costs next to no wakeups).
    static constexpr double kLongestSleep = 30.0;

    SdlBackend();
    ~SdlBackend();
    SdlBackend(const SdlBackend&) = delete;
    SdlBackend& operator=(const SdlBackend&) = delete;

    // Initialises SDL's video, the window and the renderer, and sets Screen to the window.
    // False with a one-line reason when no display (or driver) can be opened.
    bool Open(const WindowOptions& options, std::string* error);
    bool isOpen() const { return renderer_ != nullptr; }

    // Runs frames until the window closes, the game quits or the options say. Returns 0, or 1
    // when a screenshot was asked and could not be saved (screenshotError() says why).
    int Run(Engine& engine, const RunOptions& options);
    const std::string& screenshotError() const { return screenshotError_; }

    // Exactly one frame of dt, and never a wait (a browser's frame callback calls it): events,
    // then, when an event came or the engine needs a frame, one engine tick with drawing and
    // presenting if the picture changed; otherwise dt passes as the engine's idle time.
    // Answers whether it presented.
    bool Frame(Engine& engine, float dt);
    // Time that passed while the loop slept (no frame was due): the engine's idle time, and
    // counted towards the still frame that Frame runs now and then.
    void Slept(Engine& engine, double seconds);
    // New insets (window points) at the top and bottom, such as a page's safe area after the
    // phone turned; Screen's safe area follows at once.
    void SetSafeInsets(int top, int bottom);
    // Handles waiting events; false once the window was asked to close.
    bool PumpEvents(Engine& engine);
    // Whether the next Frame would tick: an event waits or came, the window needs drawing
    // again, or the engine needs a frame.
    bool FrameDue(const Engine& engine) const;
    // Draws the engine's last draw list into the back buffer (not presented).
    void Draw(const Engine& engine);
    void Present();
    // Saves what Draw drew as PNG. False with the reason.
    bool SaveScreenshot(const std::filesystem::path& file, std::string* error);

    // Keys pressed in the window, for the scene to bind.
    Hook<Key> onKeyDown;
    // The stage's new size in pixels once the window changed, after Screen has taken it (not
    // for the first size).
    Hook<int, int> onResize;
    // Called by Run once the first frame has been presented.
    std::function<void()> onFirstFrame;
    // The sound device Run keeps polled after each frame, so that it opens for a clip once
    // the frame that played it is presented and closes after a silence. Not owned; may be null.
    void SetAudio(SdlAudioSink* audio) { audio_ = audio; }

    SDL_Window* window() const { return window_; }
    SDL_Renderer* renderer() const { return renderer_; }
    DrawListRasterizer& rasterizer() { return *rasterizer_; }
    // Whether presenting waits for the display's refresh.
    bool vsync() const { return vsync_; }
    const std::string& rendererName() const { return rendererName_; }
    // Frames presented since the window opened.
    uint64_t presentedFrames() const { return presented_; }

  private:
    void SyncScreen(bool insetsChanged = false);
    // Waits up to `seconds` for the next frame, handling what comes meanwhile; returns at once
    // when something other than a pointer's motion comes (a press, a release, a key).
    void AwaitFrame(Engine& engine, double seconds);
    void HandleEvent(Engine& engine, const SDL_Event& e);

    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    std::unique_ptr<DrawListRasterizer> rasterizer_;
    WindowOptions options_;
    PointerTracker pointer_;
    SdlAccelerometer accelerometer_;
    bool pointerOnStage_ = false;  // the followed pointer went down on the stage
    bool vsync_ = false;
    bool closed_ = false;
    // The window's pixels were lost (first frame, resize, exposure): draw even if unchanged.
    bool redraw_ = true;
    bool eventsArrived_ = false;
    bool answerNow_ = false;  // an event came that its frame should answer at once
    double idleSeconds_ = 0.0;
    SdlAudioSink* audio_ = nullptr;
    // Seconds from the last poll until the sound device wants the next.
    double audioWait_ = 0.0;
    uint64_t presented_ = 0;
    std::size_t freedBytes_ = 0;  // by the caches since the heap was last trimmed
    DrawList drawn_;              // what the window's pixels show
    bool sdlInitialised_ = false;
    bool ttfInitialised_ = false;
    int outputWidth_ = 0;
    int outputHeight_ = 0;
    std::string rendererName_;
    std::string screenshotError_;
};

// Releases what is left of SDL once every window and sound device is closed; call last.
void ShutdownSdl();

}  // namespace aq
