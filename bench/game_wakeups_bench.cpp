// The real game as a player starts it (its own binary, with sound, on the bench's X server and
// a fresh data folder): after 6 s to settle, how often its threads wake over 20 s on the
// screen it rests on, and its memory. BM_PeerWakeups measures the same for the program named
// by AQ_PEER_BINARY (skipped when unset), for a side-by-side run. A frame-driven move on the
// screen (the vehicle's drive) wakes the game as it should; the counters say how many
// wake-ups came from the main thread.

#include <benchmark/benchmark.h>

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "proc_status.hpp"
#include "x_server.hpp"

extern char** environ;

namespace {

using aq::bench::ProcStatusField;

constexpr int kSettleSeconds = 6;
constexpr int kSampleSeconds = 20;

struct Sample {
    long wakeups = 0;     // voluntary and involuntary switches of every thread
    long mainThread = 0;  // those of the main thread
    int threads = 0;
    long rssKb = 0;
    long peakKb = 0;
};

Sample Read(pid_t pid) {
    Sample s;
    const std::filesystem::path proc = "/proc/" + std::to_string(pid);
    std::error_code ec;
    for (const auto& task : std::filesystem::directory_iterator(proc / "task", ec)) {
        const auto status = task.path() / "status";
        const long n = ProcStatusField(status, "voluntary_ctxt_switches") +
                       ProcStatusField(status, "nonvoluntary_ctxt_switches");
        s.wakeups += n;
        if (task.path().filename() == std::to_string(pid)) {
            s.mainThread = n;
        }
        ++s.threads;
    }
    s.rssKb = ProcStatusField(proc / "status", "VmRSS");
    s.peakKb = ProcStatusField(proc / "status", "VmHWM");
    return s;
}

void Measure(benchmark::State& state, std::vector<std::string> args) {
    if (!aq::bench::XServer::Instance().ready()) {
        state.SkipWithError("no X server");
        return;
    }
    for (auto _ : state) {
        std::vector<char*> argv;
        for (auto& a : args) {
            argv.push_back(a.data());
        }
        argv.push_back(nullptr);
        pid_t pid = -1;
        if (posix_spawn(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0) {
            state.SkipWithError("cannot start the program");
            return;
        }
        std::this_thread::sleep_for(std::chrono::seconds(kSettleSeconds));
        const Sample a = Read(pid);
        std::this_thread::sleep_for(std::chrono::seconds(kSampleSeconds));
        const Sample b = Read(pid);
        kill(pid, SIGTERM);
        waitpid(pid, nullptr, 0);
        state.counters["wakeups_per_s"] =
            static_cast<double>(b.wakeups - a.wakeups) / kSampleSeconds;
        state.counters["main_thread_per_s"] =
            static_cast<double>(b.mainThread - a.mainThread) / kSampleSeconds;
        state.counters["threads"] = b.threads;
        state.counters["rss_MB"] = static_cast<double>(b.rssKb) / 1024.0;
        state.counters["peak_MB"] = static_cast<double>(b.peakKb) / 1024.0;
    }
}

void BM_GameWakeups(benchmark::State& state) {
    const auto data =
        std::filesystem::temp_directory_path() / ("aq_bench_wakeups_" + std::to_string(getpid()));
    std::filesystem::remove_all(data);
    std::filesystem::create_directories(data);
    const std::string size = std::to_string(state.range(0)) + "x" + std::to_string(state.range(1));
    Measure(state, {AQ_GAME_BINARY, "--size", size, "--data-dir", data.string()});
    std::filesystem::remove_all(data);
}
BENCHMARK(BM_GameWakeups)
    ->Args({540, 1080})
    ->Args({1080, 2400})
    ->Iterations(1)
    ->Unit(benchmark::kSecond)
    ->UseRealTime();

void BM_PeerWakeups(benchmark::State& state) {
    const char* peer = std::getenv("AQ_PEER_BINARY");
    if (!peer || !*peer) {
        state.SkipWithError("AQ_PEER_BINARY is not set");
        return;
    }
    Measure(state, {peer});
}
BENCHMARK(BM_PeerWakeups)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

}  // namespace
