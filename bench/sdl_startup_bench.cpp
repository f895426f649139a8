// Time from starting the aqueduct process to its first presented frame: the binary runs with
// --frames 1 against an X server this benchmark starts once (Xvfb), or the display already
// set, and the clock stops when the game's start-up line arrives on its stderr. The game at its
// default 540 x 1080 and at 1080 x 2400, and the drawing test scene.

#include <benchmark/benchmark.h>

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fcntl.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "x_server.hpp"

namespace {

using aq::bench::XServer;

// Starts the game and answers the seconds until it reports its first presented frame (its
// start-up log line on stderr, written right after presenting), or a negative number when
// it ends without one. The process is then left to exit, untimed.
double TimeToFirstFrame(const std::vector<std::string>& extra, const std::filesystem::path& data) {
    // The game is built next to this benchmark.
    static const std::string game =
        (std::filesystem::read_symlink("/proc/self/exe").parent_path() / "aqueduct").string();
    std::vector<std::string> args = {game,        "--frames",   "1",
                                     "--verbose", "--data-dir", data.string()};
    args.insert(args.end(), extra.begin(), extra.end());
    std::vector<char*> argv;
    for (auto& a : args) {
        argv.push_back(a.data());
    }
    argv.push_back(nullptr);
    int fds[2];
    if (pipe(fds) != 0) {
        return -1.0;
    }
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_adddup2(&files, fds[1], 2);
    posix_spawn_file_actions_addclose(&files, fds[0]);
    posix_spawn_file_actions_addopen(&files, 1, "/dev/null", O_WRONLY, 0);
    const auto start = std::chrono::steady_clock::now();
    pid_t pid = -1;
    const int spawned = posix_spawn(&pid, argv[0], &files, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&files);
    close(fds[1]);
    double seconds = -1.0;
    if (spawned == 0) {
        std::string seen;
        char buf[4096];
        for (ssize_t n; (n = read(fds[0], buf, sizeof buf)) > 0;) {
            seen.append(buf, static_cast<std::size_t>(n));
            if (seconds < 0.0 && seen.find("first frame at") != std::string::npos) {
                seconds =
                    std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            }
        }
        int status = 0;
        waitpid(pid, &status, 0);
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
            seconds = -1.0;
        }
    }
    close(fds[0]);
    return seconds;
}

void StartupToFirstFrame(benchmark::State& state, std::vector<std::string> extra) {
    if (!XServer::Instance().ready()) {
        state.SkipWithError("no X server (install xvfb)");
        return;
    }
    const auto data =
        std::filesystem::temp_directory_path() / ("aq_bench_startup_" + std::to_string(getpid()));
    std::filesystem::create_directories(data);
    for (auto _ : state) {
        const double seconds = TimeToFirstFrame(extra, data);
        if (seconds < 0.0) {
            state.SkipWithError("aqueduct drew no frame or failed");
            break;
        }
        state.SetIterationTime(seconds);
    }
    std::filesystem::remove_all(data);
}

void BM_StartupToFirstFrameGame(benchmark::State& state) {
    StartupToFirstFrame(state, {});
}
void BM_StartupToFirstFrameGame1080x2400(benchmark::State& state) {
    StartupToFirstFrame(state, {"--size", "1080x2400"});
}
void BM_StartupToFirstFrameDemo(benchmark::State& state) {
    StartupToFirstFrame(state, {"--demo"});
}
BENCHMARK(BM_StartupToFirstFrameGame)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(10)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_StartupToFirstFrameGame1080x2400)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(10)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_StartupToFirstFrameDemo)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(10)
    ->ReportAggregatesOnly(true);

}  // namespace
