// The water check's flood on a large solved field: it runs on every tap.

#include <benchmark/benchmark.h>

#include "platform/base/random.hpp"
#include "puzzle/create_level.hpp"
#include "puzzle/water_flood.hpp"

namespace {

aq::CreateLevel MakeSolvedLevel() {
    aq::EngineRandom().InitState(3000);
    aq::CreateLevel level;
    level.CreateLevelField(13, 27);
    for (aq::PipeBlock& block : aq::CreateLevel::fieldArr) {
        block.DefinePipeType();
    }
    return level;
}

// As the level controller runs it: one flood object reused from tap to tap.
void BM_Flood13x27(benchmark::State& state) {
    const aq::CreateLevel level = MakeSolvedLevel();
    aq::WaterFlood flood;
    for (auto _ : state) {
        const aq::FloodResult& r = flood.Run(aq::CreateLevel::fieldArr, level.startPos);
        benchmark::DoNotOptimize(r.endComplete);
    }
    state.counters["wet_pipes"] = static_cast<double>(flood.result().checkedPipes.size());
}
BENCHMARK(BM_Flood13x27)->Unit(benchmark::kMicrosecond);

// A one-off flood that allocates its own result.
void BM_Flood13x27OneOff(benchmark::State& state) {
    const aq::CreateLevel level = MakeSolvedLevel();
    for (auto _ : state) {
        const aq::FloodResult r = aq::Flood(aq::CreateLevel::fieldArr, level.startPos);
        benchmark::DoNotOptimize(r.endComplete);
    }
}
BENCHMARK(BM_Flood13x27OneOff)->Unit(benchmark::kMicrosecond);

}  // namespace
