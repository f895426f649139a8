#pragma once
// A player for the benchmarks that measure the real game and the peer program side by side:
// each runs on a private X server (the end-to-end tests' XSession) and is played with XTEST
// clicks. The game says where its tiles and buttons are in its --test-report lines; the peer
// (AQ_PEER_BINARY, a net puzzle) is sized by its tile-size and grid variables and played by
// clicks on its grid.

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#include <algorithm>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "proc_status.hpp"

// Xlib's macros come last.
#include "e2e/x_session.hpp"

namespace aq::bench {

// A window of the game or the peer on its own X server; `ok` false with `error` when it could
// not be started.
struct PlayedWindow {
    e2e::XSession x;
    std::filesystem::path work;
    std::filesystem::path report;  // the game's test report; empty for the peer
    bool ok = false;
    bool server = false;  // the X server is up
    std::string error;

    // Starts the X server for a window of about this size; false with `error`.
    bool Serve(int width, int height) {
        server = server || x.Start(width + 200, height + 200, &error);
        return server;
    }

    PlayedWindow() = default;
    PlayedWindow(const PlayedWindow&) = delete;
    PlayedWindow& operator=(const PlayedWindow&) = delete;
    ~PlayedWindow() {
        x.StopGame();
        std::error_code ec;
        if (!std::getenv("AQ_BENCH_KEEP")) {
            std::filesystem::remove_all(work, ec);
        }
    }

    // Asks the program to end as a window manager's close does, and answers the lines of its
    // log (its stderr) that contain `text`.
    std::string EndAndFindLog(const std::string& text) {
        if (x.gamePid() > 0) {
            kill(x.gamePid(), SIGTERM);
            x.WaitGame(10.0);
        }
        std::ifstream in(work / "stderr.txt");
        std::string line;
        std::string found;
        while (std::getline(in, line)) {
            if (line.find(text) != std::string::npos) {
                found += line + "\n";
            }
        }
        return found;
    }
};

// A benchmark of the game or the peer in a window runs once at each of the two phone sizes,
// timed by the clock.
inline void AtPhoneSizes(benchmark::internal::Benchmark* b) {
    b->Args({540, 1080})
        ->Args({1080, 2400})
        ->Iterations(1)
        ->Unit(benchmark::kSecond)
        ->UseRealTime();
}

inline std::filesystem::path BenchFolder(const std::string& name) {
    auto dir = std::filesystem::temp_directory_path() /
               ("aq_bench_" + name + "_" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir;
}

// The game at `width` x `height` with a fresh data folder and a test report (the build named by
// AQ_GAME_UNDER_TEST when set).
inline void StartGame(PlayedWindow& w, int width, int height) {
    w.work = BenchFolder("play_" + std::to_string(width));
    w.report = w.work / "report.jsonl";
    if (!w.Serve(width, height)) {
        return;
    }
    const std::string size = std::to_string(width) + "x" + std::to_string(height);
    // Another build of the game may stand in, to compare two builds in one run.
    const char* other = std::getenv("AQ_GAME_UNDER_TEST");
    w.ok = w.x.StartGame(other && *other ? other : AQ_GAME_BINARY,
                         {"--size", size, "--data-dir", (w.work / "data").string(), "--test-report",
                          w.report.string(), "--verbose"},
                         w.work / "stderr.txt");
    if (!w.ok) {
        w.error = "cannot start the game";
    }
}

// The peer's tile size for a window about `width` pixels wide, on a grid of 9 columns and
// as many rows as fill `height` (its menu and status bars aside).
struct PeerGrid {
    int tile = 0;
    int columns = 9;
    int rows = 0;
};
inline PeerGrid PeerGridFor(int width, int height) {
    PeerGrid g;
    g.tile = (width - 33) / g.columns;
    g.rows = std::max(2, (height - 80) / g.tile);
    return g;
}

// The peer (AQ_PEER_BINARY) in a window of about `width` x `height`; false when unset.
inline bool StartPeer(PlayedWindow& w, int width, int height) {
    const char* peer = std::getenv("AQ_PEER_BINARY");
    if (!peer || !*peer) {
        w.error = "AQ_PEER_BINARY is not set";
        return false;
    }
    w.work = BenchFolder("peer_" + std::to_string(width));
    if (!w.Serve(width, height)) {
        return true;
    }
    const PeerGrid g = PeerGridFor(width, height);
    setenv("NET_TILESIZE", std::to_string(g.tile).c_str(), 1);
    setenv("NET_DEFAULT", (std::to_string(g.columns) + "x" + std::to_string(g.rows)).c_str(), 1);
    w.ok = w.x.StartGame(peer, {}, w.work / "stderr.txt");
    if (!w.ok) {
        w.error = "cannot start the peer";
    }
    return true;
}

// Counters for times in ms measured `tries` times: the median, the fastest and the slowest,
// and how many came; an error saying `failure` when fewer than half of them came.
inline void ReportTimes(benchmark::State& state, std::vector<double> ms, std::size_t tries,
                        const char* failure) {
    if (ms.size() < tries / 2) {
        state.SkipWithError(failure);
        return;
    }
    std::sort(ms.begin(), ms.end());
    state.counters["median_ms"] = ms[ms.size() / 2];
    state.counters["fastest_ms"] = ms.front();
    state.counters["slowest_ms"] = ms.back();
    state.counters["measured"] = static_cast<double>(ms.size());
}

// The newest line of the game's test report, if any.
inline std::optional<nlohmann::json> NewestLine(const std::filesystem::path& report) {
    std::ifstream in(report);
    std::string text;
    std::optional<nlohmann::json> last;
    while (std::getline(in, text)) {
        nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
        if (!j.is_discarded()) {
            last = std::move(j);
        }
    }
    return last;
}

// One step of a player's play on what the game's newest report line shows: a window of
// another part of the game answered, a level picked, a tile that is not placed yet turned, a
// completed level left for the next. False when the line offers nothing to do.
inline bool PlayStep(e2e::XSession& x, const nlohmann::json& line) {
    const auto click = [&](const nlohmann::json& at) {
        return x.Click(at.at(0).get<int>(), at.at(1).get<int>());
    };
    const nlohmann::json reachable = line.value("reachable", nlohmann::json::object());
    for (const char* name : {"Agree", "Accept", "Close", "Later"}) {
        if (reachable.contains(name)) {
            return click(reachable.at(name));
        }
    }
    const std::string screen = line.value("screen", "");
    const nlohmann::json buttons = line.value("buttons", nlohmann::json::object());
    if (screen == "selection") {
        // The newest level open to play.
        std::string newest;
        int best = 0;
        for (const auto& [name, at] : buttons.items()) {
            if (name.rfind("level ", 0) == 0 && std::stoi(name.substr(6)) > best) {
                best = std::stoi(name.substr(6));
                newest = name;
            }
        }
        return !newest.empty() && click(buttons.at(newest));
    }
    if (screen == "game") {
        for (const nlohmann::json& tile : line.value("tiles", nlohmann::json::array())) {
            if (tile.value("taps", 0) > 0) {
                return click(tile.at("at"));
            }
        }
        return false;
    }
    if (screen == "complete" && buttons.contains("next")) {
        return click(buttons.at("next"));
    }
    if (screen == "menu" && buttons.contains("resume")) {
        return click(buttons.at("resume"));
    }
    return false;
}

// Plays the game for `seconds` of the clock: a step whenever its report shows something to do.
inline void PlayGame(PlayedWindow& w, double seconds) {
    using Clock = std::chrono::steady_clock;
    const auto until = Clock::now() + std::chrono::duration<double>(seconds);
    const bool debug = std::getenv("AQ_BENCH_DEBUG") != nullptr;
    const auto status = std::filesystem::path("/proc") / std::to_string(w.x.gamePid()) / "status";
    long peak = 0;
    const auto started = Clock::now();
    while (Clock::now() < until) {
        const auto line = NewestLine(w.report);
        if (debug && ProcStatusField(status, "VmHWM") > peak + 2048) {
            peak = ProcStatusField(status, "VmHWM");
            std::fprintf(stderr, "%.1f s: peak %ld MB rss %ld MB on %s\n",
                         std::chrono::duration<double>(Clock::now() - started).count(), peak / 1024,
                         ProcStatusField(status, "VmRSS") / 1024,
                         line ? line->value("screen", "").c_str() : "-");
        }
        if (!line || !PlayStep(w.x, *line)) {
            e2e::XSession::Sleep(0.1);
        }
    }
}

// Plays the peer for `seconds`: clicks on cells of its grid, picked by a seeded generator.
inline void PlayPeer(PlayedWindow& w, int width, int height, double seconds) {
    using Clock = std::chrono::steady_clock;
    const PeerGrid g = PeerGridFor(width, height);
    const auto size = w.x.WindowSize();
    if (!size) {
        return;
    }
    // The grid is centred in the window below the menu bar; cells well inside it are safe.
    const int left = (size->first - g.tile * g.columns) / 2;
    const int top = (size->second - g.tile * g.rows) / 2;
    std::minstd_rand pick(25);
    const auto until = Clock::now() + std::chrono::duration<double>(seconds);
    while (Clock::now() < until) {
        const int cx = static_cast<int>(pick() % static_cast<unsigned>(g.columns));
        const int cy = static_cast<int>(pick() % static_cast<unsigned>(g.rows - 1));
        w.x.Click(left + cx * g.tile + g.tile / 2, top + cy * g.tile + g.tile / 2);
    }
}

}  // namespace aq::bench
