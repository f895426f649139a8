// Level generation as a level start does it: seed the engine generator, build the field.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "platform/base/random.hpp"
#include "puzzle/create_level.hpp"
#include "puzzle/level_width.hpp"

namespace {

// The largest levels at a tall phone's height, a different one each time (one level
// regenerated over and over would be learnt by the branch predictor).
void BM_GenerateLevel13x27(benchmark::State& state) {
    std::vector<int32_t> levels;
    for (int32_t n = 1; n <= 3048; ++n) {
        if (aq::LevelWidth(n) == 13) {
            levels.push_back(n);
        }
    }
    std::size_t next = 0;
    for (auto _ : state) {
        aq::EngineRandom().InitState(static_cast<uint64_t>(levels[next]));
        next = (next + 1) % levels.size();
        aq::CreateLevel level;
        level.CreateLevelField(13, 27);
        benchmark::DoNotOptimize(aq::CreateLevel::fieldArr.begin());
        benchmark::DoNotOptimize(level.ends);
    }
    state.counters["levels"] = static_cast<double>(levels.size());
}
BENCHMARK(BM_GenerateLevel13x27)->Unit(benchmark::kMicrosecond);

// Every level of the game, each at its own width, 15 rows.
void BM_GenerateAllLevelsHeight15(benchmark::State& state) {
    for (auto _ : state) {
        for (int32_t n = 1; n <= 3048; ++n) {
            aq::EngineRandom().InitState(static_cast<uint64_t>(n));
            aq::CreateLevel level;
            level.CreateLevelField(aq::LevelWidth(n), 15);
            benchmark::DoNotOptimize(level.ends);
        }
    }
}
BENCHMARK(BM_GenerateAllLevelsHeight15)->Unit(benchmark::kMillisecond);

}  // namespace
