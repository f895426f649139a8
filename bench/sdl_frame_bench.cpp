// One frame drawn by the SDL backend at 1080 x 2160 on the offscreen driver (software
// renderer): the engine tick, rasterising the draw list and presenting. Two scenes: the game
// with a 13-column level, its fountains and a firework kept running, and the backend's own
// demo scene with a 13-column field, fountains and a firework. And a still field drawn in full
// with its wet pipes' pictures against the same field with the dry pictures tinted.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

#include "game/game_scene.hpp"
#include "game/scene_config.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/main_thread_dispatcher.hpp"
#include "platform/render/sprite_renderer.hpp"
#include "platform/sdl/sdl_backend.hpp"
#include "play/level_manager.hpp"
#include "play/pipe_behaviour.hpp"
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

// The wet pipes' pictures against the dry ones tinted, on one field: a 13-column level with
// the first half of its scrambled tiles turned back (so that many pipes of every shape are
// wet), its draw list taken once with the wet pictures and once with the dry pictures in their
// place, each drawn in full in blocks of frames (a tinted copy is made for a tint asked for
// two frames running). The time is a full frame with the wet pictures; tint_ms the same frame
// with the dry pictures tinted, as wet pipes were drawn before they had a picture of their own.
void BM_SdlFieldRedrawWetPictures(benchmark::State& state) {
    SdlBackend sdl;
    if (!OpenOffscreen(sdl, state)) {
        return;
    }
    Engine engine;
    const GameScene scene = BuildGameScene(engine, LoadSceneConfig());
    engine.Tick(kStep);
    LevelManager& level = *scene.levelManager;
    const int32_t number = FirstLevelOfWidth(13);
    level.StartLevel(number);
    std::vector<PipeBehaviour*> scrambled;
    for (const Vector2& cell : level.createLevel()->pipesListToCheck) {
        PipeBehaviour* tile = level.pipesList.at(cell);
        if (tile->rotatedAngle != 0 && tile->rotatedAngle != -360 &&
            std::find(scrambled.begin(), scrambled.end(), tile) == scrambled.end()) {
            scrambled.push_back(tile);
        }
    }
    for (std::size_t i = 0; i < scrambled.size() / 2; ++i) {
        scrambled[i]->RotatePipeToZero();
    }
    level.CheckLevelComplete();
    for (int i = 0; i < 60; ++i) {
        engine.Tick(kStep);
    }
    engine.BuildDrawList();
    const DrawList wet = engine.drawList();
    int wetPictures = 0;
    for (const auto& [cell, tile] : level.pipesList) {
        const PipeBehaviour::SpriteType* pictures = tile->sprites.Find(tile->pipeType);
        for (std::size_t i = 0; pictures && i < tile->pipeBlock->pipesList.size(); ++i) {
            SpriteRenderer* picture = tile->spritesGraphic[i];
            if (i < pictures->wetSprite.size() && picture->sprite == pictures->wetSprite[i]) {
                picture->SetSprite(pictures->sprite[i]);
                ++wetPictures;
            }
        }
    }
    engine.BuildDrawList();
    const DrawList tinted = engine.drawList();

    constexpr int kWarm = 2;
    constexpr int kTimed = 8;
    const auto block = [&](const DrawList& list) {
        for (int i = 0; i < kWarm; ++i) {
            sdl.rasterizer().Draw(list);
        }
        const auto t0 = std::chrono::steady_clock::now();
        for (int i = 0; i < kTimed; ++i) {
            sdl.rasterizer().Draw(list);
        }
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count() /
               kTimed;
    };
    std::vector<double> tintTimes;
    for (auto _ : state) {
        state.SetIterationTime(block(wet));
        tintTimes.push_back(block(tinted));
    }
    std::sort(tintTimes.begin(), tintTimes.end());
    state.counters["tint_ms"] = tintTimes.empty() ? 0.0 : tintTimes[tintTimes.size() / 2] * 1e3;
    state.counters["wet_pictures"] = wetPictures;
    state.counters["level"] = number;
    state.SetLabel(sdl.rendererName());
    engine.Clear();
    MainThreadDispatcher::Instance().Clear();
}
BENCHMARK(BM_SdlFieldRedrawWetPictures)
    ->Arg(1)
    ->Iterations(15)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime();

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
