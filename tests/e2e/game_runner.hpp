#pragma once
// Runs the built aqueduct binary (under xvfb-run when asked) in a fresh data folder and keeps
// its exit code and stderr.

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/store/sqlite_preference_store.hpp"

namespace aq::e2e {

struct RunResult {
    int exitCode = -1;
    std::string err;
    std::string out;
};

inline std::string Quote(const std::string& s) {
    std::string q = "'";
    for (char c : s) {
        q += c == '\'' ? std::string("'\\''") : std::string(1, c);
    }
    return q + "'";
}

// A new empty folder for one test.
inline std::filesystem::path FreshDir(const std::string& name) {
    const auto dir = std::filesystem::temp_directory_path() /
                     ("aq_e2e_" + name + "_" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir;
}

// `prefix` goes before the binary (an environment change, xvfb-run).
// Runs a built binary of the project after `prefix` (a launcher or environment), stderr kept.
inline RunResult RunBinary(const std::string& prefix, const std::string& binary,
                           const std::vector<std::string>& args,
                           const std::filesystem::path& work) {
    std::string cmd = prefix + " " + Quote(std::string(AQ_BINARY_DIR) + "/" + binary);
    for (const auto& a : args) {
        cmd += " " + Quote(a);
    }
    const auto errFile = work / "stderr.txt";
    const auto outFile = work / "stdout.txt";
    cmd += " 2>" + Quote(errFile.string()) + " >" + Quote(outFile.string());
    const int status = std::system(cmd.c_str());
    RunResult r;
    r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    auto read = [](const std::filesystem::path& file) {
        std::ifstream in(file);
        std::ostringstream s;
        s << in.rdbuf();
        return s.str();
    };
    r.err = read(errFile);
    r.out = read(outFile);
    return r;
}

inline RunResult RunGame(const std::string& prefix, const std::vector<std::string>& args,
                         const std::filesystem::path& work) {
    return RunBinary(prefix, "aqueduct", args, work);
}

// The star a run saved for `level` in the data folder: 1 once completed, -1 when none.
inline int StoredStars(const std::filesystem::path& data, int level) {
    auto opened = SqlitePreferenceStore::OpenReadOnly(data / SqlitePreferenceStore::kFileName);
    if (!opened.store) {
        ADD_FAILURE() << "cannot open the saved progress: " << opened.reason;
        return -2;
    }
    const std::string key = "StarsInLevelCount" + std::to_string(level);
    return opened.store->HasKey(key) ? opened.store->GetInt(key) : -1;
}

// xvfb-run on a free display, with a screen big enough for the tallest test window. Each test
// process looks for a free display from a number of its own: two runs of xvfb-run that look
// from the same number at the same moment can both take it, and then the loser's game finds the
// winner's server, which refuses it ("Authorization required").
inline const std::string kXvfb =
    "xvfb-run -a -n " + std::to_string(100 + ::getpid() % 4000) + " -s '-screen 0 1400x2500x24'";

}  // namespace aq::e2e
