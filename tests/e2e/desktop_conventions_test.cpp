// The desktop's conventions from outside: the log goes to $XDG_STATE_HOME/aqueduct and the
// progress to $XDG_DATA_HOME/aqueduct; --lang takes a language's name or code and refuses
// anything else; the window shows our icon.

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "game_runner.hpp"
#include "services_e2e_report.hpp"

namespace aq::e2e {
namespace {

// Sets an environment variable for one test and puts the old value back.
class ScopedEnv {
  public:
    ScopedEnv(const char* name, const std::string& value) : name_(name) {
        if (const char* old = std::getenv(name)) {
            old_ = old;
        }
        setenv(name, value.c_str(), 1);
    }
    ~ScopedEnv() {
        if (old_) {
            setenv(name_, old_->c_str(), 1);
        } else {
            unsetenv(name_);
        }
    }

  private:
    const char* name_;
    std::optional<std::string> old_;
};

TEST(DesktopConventions, TheLogIsInTheStateFolderAndTheWindowHasOurIcon) {
    const auto work = FreshDir("desktop_state");
    const ScopedEnv data("XDG_DATA_HOME", (work / "data").string());
    const ScopedEnv state("XDG_STATE_HOME", (work / "state").string());
    XSession x;
    std::string error;
    ASSERT_TRUE(x.Start(800, 1200, &error)) << error;
    ASSERT_TRUE(x.StartGame(std::string(AQ_BINARY_DIR) + "/aqueduct",
                            {"--size", "540x1080", "--test-report", (work / "r.jsonl").string()},
                            work / "stderr.txt"));
    std::size_t seen = 0;
    ASSERT_TRUE(WaitForLine(x, work / "r.jsonl", seen, [](const Line&) { return true; }))
        << "the game showed no screen";
    const auto [w, h] = x.WindowIconSize();
    x.StopGame();
    EXPECT_EQ(w, 128);
    EXPECT_EQ(h, 128);
    EXPECT_TRUE(std::filesystem::is_regular_file(work / "state" / "aqueduct" / "aqueduct.log"));
    EXPECT_FALSE(std::filesystem::exists(work / "data" / "aqueduct" / "aqueduct.log"));
    EXPECT_TRUE(std::filesystem::exists(work / "data" / "aqueduct" / "prefs.sqlite3"));
}

TEST(DesktopConventions, LangTakesANameOrACodeAndRefusesTheRest) {
    const auto work = FreshDir("desktop_lang");
    XSession x;
    std::string error;
    ASSERT_TRUE(x.Start(800, 1200, &error)) << error;
    for (const char* given : {"de", "de_DE", "german"}) {
        const auto report = work / (std::string(given) + ".jsonl");
        ASSERT_TRUE(x.StartGame(std::string(AQ_BINARY_DIR) + "/aqueduct",
                                {"--lang", given, "--data-dir", (work / "data").string(),
                                 "--test-report", report.string()},
                                work / "stderr.txt"));
        std::size_t seen = 0;
        const auto line = WaitForLine(x, report, seen, [](const Line&) { return true; });
        x.StopGame();
        ASSERT_TRUE(line) << given;
        EXPECT_EQ(line->at("language"), "German") << given;
        EXPECT_EQ(line->at("title"), "Level wählen") << given;
    }
    for (const char* refused : {"Klingon", "tlh", "ja"}) {
        const RunResult r = RunGame("env -u DISPLAY", {"--lang", refused}, work);
        EXPECT_EQ(r.exitCode, 2) << refused << ": " << r.err;
        EXPECT_NE(r.err.find("English, Russian, German"), std::string::npos) << r.err;
    }
}

}  // namespace
}  // namespace aq::e2e
