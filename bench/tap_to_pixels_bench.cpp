// A tap to changed pixels on screen, side by side with the peer: the game (on a level of its
// first play) and the peer (AQ_PEER_BINARY) each in a window of the size on its own X server;
// 30 times, once the tile's pixels are still, a press and release on it are sent at once and
// the clock runs until the X server holds changed pixels of that tile (read back as fast as
// the server answers). Counters: the median, the fastest and the slowest tap, in ms.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <limits>
#include <vector>

#include "x_play.hpp"

namespace {

using namespace aq::bench;
using Clock = std::chrono::steady_clock;

constexpr int kTaps = 30;

struct Target {
    int x = 0;
    int y = 0;
    int side = 0;  // of the square read about it
};

// Seconds from a tap at the target to changed pixels there; negative when none within 1 s.
double TapToPixels(aq::e2e::XSession& x, const Target& t) {
    const int half = t.side / 2;
    auto read = [&] { return x.Pixels(t.x - half, t.y - half, t.side, t.side); };
    // The tile at rest first: the last tap's turn and water have settled.
    std::vector<uint32_t> before = read();
    for (const auto until = Clock::now() + std::chrono::seconds(3); Clock::now() < until;) {
        aq::e2e::XSession::Sleep(0.15);
        std::vector<uint32_t> now = read();
        if (now == before) {
            break;
        }
        before = std::move(now);
    }
    if (before.empty()) {
        return -1.0;
    }
    const auto start = Clock::now();
    if (!x.Tap(t.x, t.y)) {
        return -1.0;
    }
    while (Clock::now() - start < std::chrono::seconds(1)) {
        if (read() != before) {
            return std::chrono::duration<double>(Clock::now() - start).count();
        }
    }
    return -1.0;
}

// A tile of the level the line shows to tap over and over: one not placed yet (so one that
// turns) while another is not placed either, so that turning it round never completes the
// level; the square read is most of a tile. None while another window covers the level.
std::optional<Target> LevelTile(const nlohmann::json& line) {
    const nlohmann::json reachable = line.value("reachable", nlohmann::json::object());
    if (line.value("screen", "") != "game" || !line.contains("tiles") ||
        reachable.contains("Accept") || reachable.contains("Agree") ||
        reachable.contains("Close") || reachable.contains("Later")) {
        return std::nullopt;
    }
    const nlohmann::json& tiles = line.at("tiles");
    int unplaced = 0;
    for (const auto& tile : tiles) {
        unplaced += tile.value("taps", 0) > 0 ? 1 : 0;
    }
    if (unplaced < 2) {
        return std::nullopt;
    }
    std::optional<Target> pick;
    for (const auto& tile : tiles) {
        if (tile.value("taps", 0) > 0) {
            pick = Target{tile.at("at").at(0).get<int>(), tile.at("at").at(1).get<int>(), 0};
            break;
        }
    }
    int spacing = std::numeric_limits<int>::max();
    for (const auto& tile : tiles) {
        const int dx = std::abs(tile.at("at").at(0).get<int>() - pick->x);
        const int dy = std::abs(tile.at("at").at(1).get<int>() - pick->y);
        if (dx + dy > 0) {
            spacing = std::min(spacing, std::max(dx, dy));
        }
    }
    if (spacing == std::numeric_limits<int>::max()) {
        return std::nullopt;
    }
    pick->side = std::max(8, spacing * 4 / 5);
    return pick;
}

void BM_GameTapToPixels(benchmark::State& state) {
    const int width = static_cast<int>(state.range(0));
    const int height = static_cast<int>(state.range(1));
    for (auto _ : state) {
        PlayedWindow w;
        StartGame(w, width, height);
        if (!w.ok) {
            state.SkipWithError(w.error.c_str());
            return;
        }
        // Each tap on the level as the newest report line shows it, after the windows of other
        // parts of the game are answered.
        std::vector<double> ms;
        for (const auto until = Clock::now() + std::chrono::seconds(120);
             ms.size() < kTaps && Clock::now() < until;) {
            const auto line = NewestLine(w.report);
            const auto tile = line ? LevelTile(*line) : std::nullopt;
            if (tile) {
                if (const double s = TapToPixels(w.x, *tile); s >= 0.0) {
                    ms.push_back(s * 1000.0);
                }
            } else if (!line || !PlayStep(w.x, *line)) {
                aq::e2e::XSession::Sleep(0.1);
            }
        }
        ReportTimes(state, ms, kTaps, "most taps changed no pixels");
    }
}
BENCHMARK(BM_GameTapToPixels)->Apply(AtPhoneSizes);

void BM_PeerTapToPixels(benchmark::State& state) {
    const int width = static_cast<int>(state.range(0));
    const int height = static_cast<int>(state.range(1));
    for (auto _ : state) {
        PlayedWindow w;
        if (!StartPeer(w, width, height) || !w.ok) {
            state.SkipWithError(w.error.c_str());
            return;
        }
        const auto size = w.x.WindowSize();
        if (!size) {
            state.SkipWithError("the peer showed no window");
            return;
        }
        const PeerGrid g = PeerGridFor(width, height);
        // The cell at the middle of the window.
        const Target middle{size->first / 2, size->second / 2, g.tile * 2 / 3};
        std::vector<double> ms;
        for (int i = 0; i < kTaps; ++i) {
            if (const double s = TapToPixels(w.x, middle); s >= 0.0) {
                ms.push_back(s * 1000.0);
            }
        }
        ReportTimes(state, ms, kTaps, "most taps changed no pixels");
    }
}
BENCHMARK(BM_PeerTapToPixels)->Apply(AtPhoneSizes);

}  // namespace
