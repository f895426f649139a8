// Start to first content, side by side with the peer: the game (fresh data folder) and the
// peer (AQ_PEER_BINARY) each start in a window of the size on a private X server, and the clock
// runs from starting the process until its window is shown with more than one colour in its
// middle row (read back from the server as fast as it answers). Ten starts each; the median.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <set>
#include <vector>

#include "x_play.hpp"

namespace {

using namespace aq::bench;
using Clock = std::chrono::steady_clock;

constexpr int kStarts = 10;

// Seconds from `start` until the window shows content; negative when none within 10 s.
double UntilContent(aq::e2e::XSession& x, Clock::time_point start) {
    while (Clock::now() - start < std::chrono::seconds(10)) {
        if (const auto size = x.WindowSizeNow()) {
            const std::vector<uint32_t> row = x.Pixels(0, size->second / 2, size->first, 1);
            if (std::set<uint32_t>(row.begin(), row.end()).size() > 1) {
                return std::chrono::duration<double>(Clock::now() - start).count();
            }
        }
        aq::e2e::XSession::Sleep(0.001);
    }
    return -1.0;
}

void BM_GameFirstContent(benchmark::State& state) {
    const int width = static_cast<int>(state.range(0));
    const int height = static_cast<int>(state.range(1));
    for (auto _ : state) {
        std::vector<double> ms;
        for (int i = 0; i < kStarts; ++i) {
            PlayedWindow w;
            if (!w.Serve(width, height)) {
                state.SkipWithError(w.error.c_str());
                return;
            }
            const auto start = Clock::now();
            StartGame(w, width, height);
            if (!w.ok) {
                state.SkipWithError(w.error.c_str());
                return;
            }
            if (const double s = UntilContent(w.x, start); s >= 0.0) {
                ms.push_back(s * 1000.0);
            }
        }
        ReportTimes(state, ms, kStarts, "most starts showed nothing");
    }
}
BENCHMARK(BM_GameFirstContent)->Apply(AtPhoneSizes);

void BM_PeerFirstContent(benchmark::State& state) {
    const int width = static_cast<int>(state.range(0));
    const int height = static_cast<int>(state.range(1));
    for (auto _ : state) {
        std::vector<double> ms;
        for (int i = 0; i < kStarts; ++i) {
            PlayedWindow w;
            if (!w.Serve(width, height)) {
                state.SkipWithError(w.error.c_str());
                return;
            }
            const auto start = Clock::now();
            if (!StartPeer(w, width, height) || !w.ok) {
                state.SkipWithError(w.error.c_str());
                return;
            }
            if (const double s = UntilContent(w.x, start); s >= 0.0) {
                ms.push_back(s * 1000.0);
            }
        }
        ReportTimes(state, ms, kStarts, "most starts showed nothing");
    }
}
BENCHMARK(BM_PeerFirstContent)->Apply(AtPhoneSizes);

}  // namespace
