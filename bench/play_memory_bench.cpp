// Memory of the real game after scripted play, side by side with the peer: each starts in a
// window of the size on its own X server and is played for AQ_BENCH_PLAY_SECONDS (60 when
// unset) by clicks, as x_play.hpp plays it; then its peak and resident memory are read. The
// game picks the newest level, turns its unplaced tiles, goes on to the next level and answers
// the windows of other parts of the game; the peer's cells are clicked at random.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "x_play.hpp"

namespace {

using namespace aq::bench;

double PlaySeconds() {
    const char* text = std::getenv("AQ_BENCH_PLAY_SECONDS");
    const double seconds = text ? std::strtod(text, nullptr) : 60.0;
    return seconds > 0.0 ? seconds : 60.0;
}

void ReportMemory(benchmark::State& state, PlayedWindow& w) {
    const auto status = std::filesystem::path("/proc") / std::to_string(w.x.gamePid()) / "status";
    state.counters["peak_MB"] = static_cast<double>(ProcStatusField(status, "VmHWM")) / 1024.0;
    state.counters["rss_MB"] = static_cast<double>(ProcStatusField(status, "VmRSS")) / 1024.0;
}

void BM_GameMemoryAfterPlay(benchmark::State& state) {
    const int width = static_cast<int>(state.range(0));
    const int height = static_cast<int>(state.range(1));
    for (auto _ : state) {
        PlayedWindow w;
        StartGame(w, width, height);
        if (!w.ok) {
            state.SkipWithError(w.error.c_str());
            return;
        }
        PlayGame(w, PlaySeconds());
        if (!w.x.GameWindow()) {
            state.SkipWithError("the game ended during play");
            return;
        }
        ReportMemory(state, w);
        // What the game's caches held at the end, and whether a budget evicted on the way.
        std::fprintf(stderr, "%s", w.EndAndFindLog("caches at the end").c_str());
        std::fprintf(stderr, "%s", w.EndAndFindLog("over its budget").c_str());
    }
}
BENCHMARK(BM_GameMemoryAfterPlay)->Apply(AtPhoneSizes);

void BM_PeerMemoryAfterPlay(benchmark::State& state) {
    const int width = static_cast<int>(state.range(0));
    const int height = static_cast<int>(state.range(1));
    for (auto _ : state) {
        PlayedWindow w;
        if (!StartPeer(w, width, height)) {
            state.SkipWithError(w.error.c_str());
            return;
        }
        if (!w.ok) {
            state.SkipWithError(w.error.c_str());
            return;
        }
        PlayPeer(w, width, height, PlaySeconds());
        ReportMemory(state, w);
    }
}
BENCHMARK(BM_PeerMemoryAfterPlay)->Apply(AtPhoneSizes);

}  // namespace
