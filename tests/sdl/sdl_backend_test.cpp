// The backend keeps Screen in step with its window (size, safe area after a resize), runs a
// frame only when something may have changed and then draws only what changed.

#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdint>
#include <vector>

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
