// The backend keeps Screen in step with its window (size, safe area after a resize), runs a
// frame only when something may have changed and then draws only what changed.

#include <gtest/gtest.h>

#include <SDL.h>

#include <chrono>
#include <cstdint>
#include <thread>
#include <vector>

#include "platform/engine/component.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/screen.hpp"
#include "platform/sdl/sdl_backend.hpp"
#include "tools/demo_scene/demo_scene.hpp"
#include "twin_windows.hpp"

namespace aq {
namespace {

// A window in memory, drawn by SDL's software renderer.
WindowOptions Offscreen(int width, int height) {
    WindowOptions o;
    o.width = width;
    o.height = height;
    o.offscreen = true;
    o.renderer = WindowOptions::Renderer::Software;
    return o;
}

TEST(SdlBackend, ResizingUpdatesTheScreenAndKeepsTheInsets) {
    SdlBackend sdl;
    WindowOptions o = Offscreen(300, 600);
    o.safeTop = 30;
    o.safeBottom = 20;
    std::string error;
    ASSERT_TRUE(sdl.Open(o, &error)) << error;
    Screen& screen = Screen::Instance();
    EXPECT_EQ(screen.width(), 300);
    EXPECT_EQ(screen.height(), 600);
    EXPECT_EQ(screen.safeArea().y, 20.0f);
    EXPECT_EQ(screen.safeArea().height, 550.0f);

    std::vector<std::pair<int, int>> resizes;
    sdl.onResize.AddListener([&](int w, int h) { resizes.emplace_back(w, h); });
    SDL_SetWindowSize(sdl.window(), 400, 900);
    Engine engine;
    sdl.Frame(engine, 1.0f / 60.0f);
    sdl.Frame(engine, 1.0f / 60.0f);
    EXPECT_EQ(resizes, (std::vector<std::pair<int, int>>{{400, 900}}));
    EXPECT_EQ(screen.width(), 400);
    EXPECT_EQ(screen.height(), 900);
    EXPECT_EQ(screen.safeArea().y, 20.0f);
    EXPECT_EQ(screen.safeArea().height, 850.0f);
}

TEST(SdlBackend, KeysReachTheHookAndCloseEndsTheRun) {
    SdlBackend sdl;
    std::string error;
    ASSERT_TRUE(sdl.Open(Offscreen(200, 200), &error)) << error;
    std::vector<Key> keys;
    sdl.onKeyDown.AddListener([&](Key k) { keys.push_back(k); });
    for (SDL_Keycode code : {SDLK_SPACE, SDLK_a, SDLK_ESCAPE}) {
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        e.key.keysym.sym = code;
        SDL_PushEvent(&e);
    }
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    Engine engine;
    EXPECT_EQ(sdl.Run(engine, {}), 0);  // returns on the close request, not after frames
    EXPECT_EQ(keys, (std::vector<Key>{Key::Space, Key::Escape}));
}

TEST(SdlBackend, AFrameWithNothingNewPresentsNothingAndAnEventRunsOne) {
    SdlBackend sdl;
    std::string error;
    ASSERT_TRUE(sdl.Open(Offscreen(200, 200), &error)) << error;
    Engine engine;
    SDL_PumpEvents();
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    EXPECT_TRUE(sdl.Frame(engine, 1.0f / 60.0f)) << "the first frame";
    while (sdl.Frame(engine, 1.0f / 60.0f)) {
        // whatever the window reported on opening
    }
    const uint64_t ticks = engine.frameCount();
    const double time = engine.time();
    EXPECT_FALSE(sdl.Frame(engine, 0.25f));
    EXPECT_EQ(engine.frameCount(), ticks) << "no tick";
    EXPECT_NEAR(engine.time(), time + 0.25, 1e-9) << "the time passes";

    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = SDLK_SPACE;
    SDL_PushEvent(&e);
    EXPECT_FALSE(sdl.Frame(engine, 1.0f / 60.0f)) << "a tick, but the picture is the same";
    EXPECT_EQ(engine.frameCount(), ticks + 1);
}

// Asks for every frame and notes when each ran.
struct EveryFrame : Component {
    std::vector<double> at;
    void Update(float) override {
        at.push_back(static_cast<double>(SDL_GetPerformanceCounter()) /
                     static_cast<double>(SDL_GetPerformanceFrequency()));
        engine().RequestFrame();
    }
};

// Between moving frames the loop waits out the frame period, but a press and its release end
// the wait: the frame that answers them runs at once, not at the next tick of the rate.
TEST(SdlBackend, APressEndsTheWaitForTheNextFrame) {
    SdlBackend sdl;
    std::string error;
    ASSERT_TRUE(sdl.Open(Offscreen(200, 200), &error)) << error;
    Screen& screen = Screen::Instance();
    const int rate = screen.targetFrameRate();
    screen.SetTargetFrameRate(2);  // a wait of half a second between frames
    Engine engine;
    auto* frames = engine.CreateObject("clock")->AddComponent<EveryFrame>();
    double pressed = 0.0;
    std::thread presser([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(600));
        pressed = static_cast<double>(SDL_GetPerformanceCounter()) /
                  static_cast<double>(SDL_GetPerformanceFrequency());
        for (const Uint32 type : {SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP}) {
            SDL_Event e{};
            e.type = type;
            e.button.button = SDL_BUTTON_LEFT;
            e.button.x = 100;
            e.button.y = 100;
            SDL_PushEvent(&e);
        }
    });
    RunOptions run;
    run.seconds = 0.9;
    sdl.Run(engine, run);
    presser.join();
    screen.SetTargetFrameRate(rate);
    ASSERT_GT(pressed, 0.0);
    double answered = 0.0;
    for (const double t : frames->at) {
        if (t >= pressed) {
            answered = t;
            break;
        }
    }
    ASSERT_GT(answered, 0.0) << "no frame after the press";
    EXPECT_LT(answered - pressed, 0.2) << "the press waited for the frame rate";
}

// A frame that draws only the area that changed leaves the window exactly as a full drawing
// of the same list leaves a second window, frame after frame of moving fountains, fireworks
// and turning tiles.
TEST(SdlBackend, DrawingOnlyTheChangedAreaMatchesAFullDrawing) {
    test::TwinWindows twins;
    std::string error;
    ASSERT_TRUE(twins.Open(270, 540, &error)) << error;
    Engine engine;
    BuildDemoScene(engine, {.columns = 5});
    int presented = 0;
    for (int frame = 0; frame < 120; ++frame) {
        if (frame % 20 == 10) {
            engine.Tap({135.0f, 150.0f + 2.0f * frame});  // a tile turns, or nothing
        }
        if (!twins.changes.Frame(engine, 1.0f / 60.0f)) {
            continue;
        }
        ++presented;
        twins.full.Draw(engine);
        ASSERT_EQ(twins.Pixels(twins.changes), twins.Pixels(twins.full)) << "frame " << frame;
    }
    EXPECT_GT(presented, 60) << "the scene moves";
}

}  // namespace
}  // namespace aq
