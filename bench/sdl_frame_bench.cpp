// One frame drawn by the SDL backend at 1080 x 2160 on the offscreen driver (software
// renderer): the engine tick, rasterising the draw list and presenting. Two scenes: the game
// with a 13-column level, its fountains and a firework kept running, and the backend's own
// demo scene with a 13-column field, fountains and a firework.

#include <benchmark/benchmark.h>

#include <string>

#include "game/game_scene.hpp"
#include "game/scene_config.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/main_thread_dispatcher.hpp"
#include "platform/sdl/sdl_backend.hpp"
#include "play/level_manager.hpp"
#include "puzzle/level_width.hpp"
#include "tools/demo_scene/demo_scene.hpp"

namespace {

using namespace aq;

constexpr float kStep = 1.0f / 60.0f;

bool OpenOffscreen(SdlBackend& sdl, benchmark::State& state) {
    WindowOptions o;
    o.renderer =
        state.range(0) != 0 ? WindowOptions::Renderer::Software : WindowOptions::Renderer::Gpu;
    o.width = 1080;
    o.height = 2160;
    o.offscreen = true;
    std::string error;
    if (!sdl.Open(o, &error)) {
        state.SkipWithError(error.c_str());
        return false;
    }
    return true;
}

void DrawFrame(SdlBackend& sdl, Engine& engine) {
    engine.Tick(kStep);
    sdl.Draw(engine);
    sdl.Present();
}

int32_t FirstLevelOfWidth(int32_t width) {
    for (int32_t n = 1; n <= 3048; ++n) {
        if (LevelWidth(n) == width) {
            return n;
        }
    }
    return 1;
}

void BM_SdlFrameGameLevel13(benchmark::State& state) {
    SdlBackend sdl;
    if (!OpenOffscreen(sdl, state)) {
        return;
    }
    Engine engine;
    const GameScene scene = BuildGameScene(engine, LoadSceneConfig());
    engine.Tick(kStep);
    const int32_t level = FirstLevelOfWidth(13);
    scene.levelManager->StartLevel(level);
    for (int i = 0; i < 120; ++i) {  // fountains reach their steady state
        DrawFrame(sdl, engine);
    }
    int frame = 0;
    for (auto _ : state) {
        if (frame++ % 60 == 0) {
            state.PauseTiming();
            scene.levelManager->InstantiateFirework(3);
            state.ResumeTiming();
        }
        DrawFrame(sdl, engine);
    }
    state.counters["level"] = level;
    state.SetLabel(sdl.rendererName());
    state.counters["commands"] = static_cast<double>(engine.drawList().commands.size());
    engine.Clear();
    MainThreadDispatcher::Instance().Clear();
}
BENCHMARK(BM_SdlFrameGameLevel13)
    ->Arg(1)
    ->Arg(0)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->ReportAggregatesOnly(true);

void BM_SdlFrameDemo13(benchmark::State& state) {
    SdlBackend sdl;
    if (!OpenOffscreen(sdl, state)) {
        return;
    }
    Engine engine;
    BuildDemoScene(engine, {.columns = 13});
    for (int i = 0; i < 120; ++i) {
        DrawFrame(sdl, engine);
    }
    for (auto _ : state) {
        DrawFrame(sdl, engine);
    }
    state.SetLabel(sdl.rendererName());
    state.counters["commands"] = static_cast<double>(engine.drawList().commands.size());
    engine.Clear();
}
BENCHMARK(BM_SdlFrameDemo13)
    ->Arg(1)
    ->Arg(0)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->ReportAggregatesOnly(true);

}  // namespace
