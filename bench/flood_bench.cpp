// The water check's flood on a large solved field: it runs on every tap.

#include <benchmark/benchmark.h>

#include <array>
#include <cstdint>

#include "bitmask_flood.hpp"
#include "platform/base/random.hpp"
#include "puzzle/create_level.hpp"
#include "puzzle/ext_vectror2.hpp"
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

// The yardstick for BM_Flood13x27: the same field as one byte a cell, turned once, and the
// least flood over it with fixed scratch. It finds the same wet pipes (checked below and in
// tests/puzzle/bitmask_flood_test.cpp) but records nothing else.
void BM_BitmaskFlood13x27(benchmark::State& state) {
    const aq::CreateLevel level = MakeSolvedLevel();
    const aq::bench::BitmaskField field = aq::bench::ToBitmaskField(aq::CreateLevel::fieldArr);
    constexpr std::size_t kCells = 13 * 27;
    std::array<uint8_t, kCells> wet{};
    std::array<uint32_t, 2 * kCells> stack{};
    const int32_t x = aq::ExtVectror2::intX(level.startPos);
    const int32_t y = aq::ExtVectror2::intY(level.startPos);
    int32_t count = 0;
    for (auto _ : state) {
        count = aq::bench::BitmaskFlood(field, x, y, wet.data(), stack.data());
        benchmark::DoNotOptimize(count);
    }
    const auto wetPipes = aq::Flood(aq::CreateLevel::fieldArr, level.startPos).checkedPipes.size();
    if (static_cast<std::size_t>(count) != wetPipes) {
        state.SkipWithError("the bitmask flood wets other pipes than the water check");
    }
    state.counters["wet_pipes"] = static_cast<double>(count);
}
BENCHMARK(BM_BitmaskFlood13x27)->Unit(benchmark::kMicrosecond);

}  // namespace
