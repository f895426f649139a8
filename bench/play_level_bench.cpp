// Level play on the largest field of a tall phone: a level start, and one tap with the water
// check it triggers. Both run through the real scene assembly, headless.

#include <benchmark/benchmark.h>

#include <algorithm>

#include "game/game_scene.hpp"
#include "game/scene_config.hpp"
#include "platform/engine/tap_control.hpp"
#include "platform/headless/headless_backend.hpp"
#include "platform/store/memory_preference_store.hpp"
#include "platform/store/preference_store.hpp"
#include "play/level_manager.hpp"
#include "play/pipe_behaviour.hpp"

namespace {

// A 13-column level.
constexpr int32_t kLevel = 400;

struct PlayScene {
    PlayScene() : app(1080, 2160) {
        aq::SetPlayerPrefs(&prefs);
        scene = aq::BuildGameScene(app.engine(), aq::LoadSceneConfig());
        app.Step();
    }
    ~PlayScene() { aq::SetPlayerPrefs(nullptr); }
    aq::HeadlessBackend app;
    aq::MemoryPreferenceStore prefs;
    aq::GameScene scene;
};

void BM_StartLevel13Columns(benchmark::State& state) {
    PlayScene s;
    aq::LevelManager& level = *s.scene.levelManager;
    for (auto _ : state) {
        level.StartLevel(kLevel);
        // The old field is freed at the end of the next frame, not inside the start.
        state.PauseTiming();
        s.app.Step();
        state.ResumeTiming();
    }
    state.counters["tiles"] = static_cast<double>(level.pipesList.size());
}
BENCHMARK(BM_StartLevel13Columns)->Unit(benchmark::kMicrosecond);

// The tap control's click: the tile turns, then the water check runs over the whole field.
// On a solved field the water reaches every network pipe, the check's worst case; tapping the
// last tile of the hint order keeps it so for three taps in four.
void TapAndCheck(benchmark::State& state, bool solved) {
    PlayScene s;
    aq::LevelManager& level = *s.scene.levelManager;
    level.StartLevel(kLevel);
    s.app.Step();
    const auto& order = level.createLevel()->pipesListToCheck;
    if (solved) {
        for (const aq::Vector2& cell : order) {
            aq::PipeBehaviour* tile = level.pipesList.at(cell);
            if (tile->rotatedAngle != 0 && tile->rotatedAngle != -360) {
                tile->RotatePipeToZero();
            }
        }
        level.CheckLevelComplete();
    }
    aq::PipeBehaviour* tile = level.pipesList.at(solved ? order.back() : order[3]);
    aq::TapControl* tap = tile->GetComponent<aq::TapControl>();
    std::size_t wet = 0;
    for (auto _ : state) {
        tap->onClick.Invoke();
        wet += level.checkedPipes.size();
        state.PauseTiming();
        s.app.Step();
        state.ResumeTiming();
    }
    state.counters["wet_pipes"] =
        static_cast<double>(wet) / static_cast<double>(std::max<int64_t>(1, state.iterations()));
    state.counters["tiles"] = static_cast<double>(level.pipesList.size());
}

void BM_TapAndCheck13ColumnsSolved(benchmark::State& state) {
    TapAndCheck(state, true);
}
BENCHMARK(BM_TapAndCheck13ColumnsSolved)->Unit(benchmark::kMicrosecond);

void BM_TapAndCheck13ColumnsScrambled(benchmark::State& state) {
    TapAndCheck(state, false);
}
BENCHMARK(BM_TapAndCheck13ColumnsScrambled)->Unit(benchmark::kMicrosecond);

}  // namespace
