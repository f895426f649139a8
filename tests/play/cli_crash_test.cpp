// aqueduct-cli play killed with SIGKILL at random moments, again and again, into one data
// folder: whatever a run reported as done (a completed level, a hint left) is in the store
// afterwards, the store passes SQLite's own integrity check, no store is ever moved aside, and
// every line of events.jsonl is a whole JSON object.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "platform/store/sqlite_preference_store.hpp"
#include "support/temp_folder.hpp"
#include "support/time_scale.hpp"

namespace aq {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr int kKills = 50;
const auto kBudget = testing_time::ScaledDuration(90.0);

// What a run printed before it was killed.
struct Reported {
    std::vector<std::string> lines;
    bool exited = false;
};

// Starts `play` and kills it `after` from its start (unless it ended first), reading its
// output as it comes.
Reported RunAndKill(const std::vector<std::string>& args, std::chrono::milliseconds after) {
    int out[2];
    if (pipe(out) != 0) {
        return {};
    }
    const std::string binary = std::string(AQ_BINARY_DIR) + "/aqueduct-cli";
    std::vector<char*> argv{const_cast<char*>(binary.c_str())};
    for (const std::string& a : args) {
        argv.push_back(const_cast<char*>(a.c_str()));
    }
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, binary.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(out[1]);
    Reported r;
    if (spawned != 0) {
        close(out[0]);
        return r;
    }
    const auto killAt = Clock::now() + after;
    std::string text;
    bool open = true;
    while (open && Clock::now() < killAt) {
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(killAt - Clock::now());
        pollfd p{out[0], POLLIN, 0};
        if (poll(&p, 1, static_cast<int>(std::max<int64_t>(left.count(), 0))) > 0) {
            char buffer[4096];
            const ssize_t n = read(out[0], buffer, sizeof buffer);
            if (n <= 0) {
                open = false;
            } else {
                text.append(buffer, static_cast<std::size_t>(n));
            }
        }
    }
    kill(pid, SIGKILL);
    int status = 0;
    waitpid(pid, &status, 0);
    r.exited = WIFEXITED(status);
    close(out[0]);
    // Only whole lines were reported; a line cut by the kill says nothing yet.
    std::stringstream lines(text.substr(0, text.rfind('\n') + 1));
    for (std::string line; std::getline(lines, line);) {
        r.lines.push_back(line);
    }
    return r;
}

class CliCrashTest : public ::testing::Test {
  protected:
    TempFolder temp_{"cli-crash"};
    const fs::path dir_ = temp_.path();
};

TEST_F(CliCrashTest, KillsAtRandomMomentsLoseNothingThatWasReported) {
    // Two whole runs first: the faster sets the scale of the kill moments (a sanitizer build is
    // several times slower; one run alone may meet a burst of load and set moments past the
    // end of most runs), and they leave a store and events to be damaged.
    const auto start = Clock::now();
    auto runMs = std::chrono::milliseconds::max();
    for (int run = 0; run < 2; ++run) {
        const auto runStart = Clock::now();
        const Reported whole = RunAndKill({"play", "--level", "30", "--data-dir", dir_.string()},
                                          std::chrono::duration_cast<std::chrono::milliseconds>(
                                              testing_time::ScaledDuration(60.0)));
        ASSERT_TRUE(whole.exited);
        runMs = std::min(
            runMs, std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - runStart));
    }
    const auto spread = static_cast<uint32_t>(runMs.count() * 3 / 2 + 1);

    std::mt19937 rng(20261225);
    std::map<int, bool> completed = {{30, true}};  // level -> reported complete by some run
    int killed = 0;
    int lastHints = -1;
    for (int i = 0; i < kKills && Clock::now() - start < kBudget; ++i) {
        const int level = 1 + i % 25;
        std::vector<std::string> args = {"play", "--level", std::to_string(level), "--data-dir",
                                         dir_.string()};
        if (i % 5 == 4) {
            args.push_back("--hints");
        }
        const Reported r = RunAndKill(args, std::chrono::milliseconds(rng() % spread));
        killed += r.exited ? 0 : 1;
        for (const std::string& line : r.lines) {
            if (line.find(", level complete") != std::string::npos ||
                line.find("completed yes") != std::string::npos) {
                completed[level] = true;
            }
            if (line.rfind("hint: ", 0) == 0) {
                lastHints = std::stoi(line.substr(6));
            }
        }
        if (!fs::exists(dir_ / SqlitePreferenceStore::kFileName)) {
            continue;  // killed before the store was made
        }
        auto opened = SqlitePreferenceStore::OpenReadOnly(dir_ / SqlitePreferenceStore::kFileName);
        ASSERT_EQ(opened.status, SqlitePreferenceStore::OpenStatus::Ok)
            << "after run " << i << ": " << opened.reason;
        for (const auto& [done, yes] : completed) {
            EXPECT_EQ(opened.store->GetInt("StarsInLevelCount" + std::to_string(done), -1), 1)
                << "level " << done << " was reported complete before run " << i << " ended";
        }
        if (lastHints >= 0) {
            // A hint taken after the last line may be kept too, never one more given back.
            EXPECT_LE(opened.store->GetInt("QuestionsCount", -1), lastHints) << "run " << i;
        }
    }
    EXPECT_GE(killed, kKills / 4) << "too few runs were killed mid-way to test anything";

    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open((dir_ / SqlitePreferenceStore::kFileName).c_str(), &db), SQLITE_OK);
    sqlite3_stmt* check = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &check, nullptr), SQLITE_OK);
    ASSERT_EQ(sqlite3_step(check), SQLITE_ROW);
    EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(check, 0)), "ok");
    sqlite3_finalize(check);
    sqlite3_close(db);

    for (const auto& entry : fs::directory_iterator(dir_)) {
        EXPECT_EQ(entry.path().filename().string().find(".broken-"), std::string::npos)
            << entry.path();
    }
    std::ifstream events(dir_ / "events.jsonl");
    int lines = 0;
    for (std::string line; std::getline(events, line); ++lines) {
        EXPECT_TRUE(nlohmann::json::accept(line)) << "events line " << lines + 1 << ": " << line;
    }
    EXPECT_GT(lines, 0);
}

}  // namespace
}  // namespace aq
