// Engine frames with the 2D physics: the widest bunting swaying alone, and the whole game
// scene in play with its bunting, both under a tilt that keeps changing, so no body sleeps.

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>

#include "game/game_scene.hpp"
#include "game/scene_config.hpp"
#include "platform/base/random.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/input.hpp"
#include "platform/engine/screen.hpp"
#include "platform/headless/headless_backend.hpp"
#include "platform/physics/physics_world.hpp"
#include "platform/store/memory_preference_store.hpp"
#include "platform/store/preference_store.hpp"
#include "play/level_manager.hpp"
#include "scenery/bunting.hpp"
#include "scenery/scenery_prefabs.hpp"

namespace {

using namespace aq;

constexpr float kStep = 1.0f / 60.0f;

// A tilt swinging slowly from side to side, one value per frame.
Vector3 Tilt(int frame) {
    return {0.6f * std::sin(static_cast<float>(frame) * 0.05f), -0.8f, 0.0f};
}

void BM_EngineTickSwayingBunting(benchmark::State& state) {
    Screen::Instance().SetSize(1080, 2160);
    Engine engine;
    engine.SetPhysics(std::make_unique<PhysicsWorld>());
    BuntingConfig config;
    config.wirePicture = "wire";
    config.hanger.picture = "pennant";
    config.hangerCount = 11;
    config.tinted = true;
    GameObject* bunting = engine.Instantiate(MakeBuntingPrefab(config, 10.8f));
    int frame = 0;
    for (auto _ : state) {
        Input::SetAcceleration(Tilt(frame++));
        engine.Tick(kStep);
        benchmark::DoNotOptimize(engine.drawList().commands.data());
    }
    state.counters["bodies"] = PhysicsWorld::Of(engine)->bodyCount();
    state.counters["moving"] = engine.physics()->moving() ? 1 : 0;
    benchmark::DoNotOptimize(bunting);
    Input::SetAcceleration({0.0f, -1.0f, 0.0f});
}
BENCHMARK(BM_EngineTickSwayingBunting)->Unit(benchmark::kMicrosecond);

void BM_EngineTickGameSceneInPlay(benchmark::State& state) {
    // The same biome, and so the same bunting, in every repetition.
    const Random::ClockPin pin{0x5EED2026ULL};
    HeadlessBackend app(1080, 2160);
    MemoryPreferenceStore prefs;
    SetPlayerPrefs(&prefs);
    {
        GameScene scene = BuildGameScene(app.engine(), LoadSceneConfig());
        app.Step();
        scene.levelManager->StartLevel(120);
        app.Advance(1.0f);
        int frame = 0;
        for (auto _ : state) {
            app.SetTilt({Tilt(frame).x, Tilt(frame).y});
            ++frame;
            app.engine().Tick(kStep);
            benchmark::DoNotOptimize(app.engine().drawList().commands.data());
        }
        state.counters["bodies"] = PhysicsWorld::Of(app.engine())->bodyCount();
        state.counters["commands"] = static_cast<double>(app.engine().drawList().commands.size());
        app.engine().Clear();
    }
    SetPlayerPrefs(nullptr);
}
BENCHMARK(BM_EngineTickGameSceneInPlay)->Unit(benchmark::kMicrosecond);

}  // namespace
