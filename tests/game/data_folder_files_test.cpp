// Every file the game opens in its data folder, replaced by a link to a file outside it or by
// a FIFO, through the real start-up: nothing is written through the link, nothing waits on
// the FIFO, and the log says which file was refused and why.

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "game/services_wiring.hpp"
#include "platform/base/log.hpp"
#include "platform/device/desktop_app_services.hpp"
#include "platform/services/analytics_service.hpp"
#include "platform/store/preference_store.hpp"

namespace aq {
namespace {

namespace fs = std::filesystem;

std::string ReadAll(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class DataFolderFilesTest : public ::testing::Test {
  protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "aq-data-files-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir_ = pattern;
        fs::create_directories(data());
        // A hang is a failure, not a stuck run.
        alarm(30);
    }
    void TearDown() override {
        alarm(0);
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }
    fs::path data() const { return dir_ / "data"; }
    fs::path outside() const { return dir_ / "outside.txt"; }

    fs::path dir_;
};

enum class Stand { Link, Fifo };

struct Case {
    const char* name;
    Stand stand;
    const char* logged;  // in the line that refuses it
};

TEST_F(DataFolderFilesTest, NoFileIsFollowedOrWaitedOn) {
    const Case cases[] = {
        {"events.jsonl", Stand::Link, "it is a symbolic link"},
        {"events.jsonl", Stand::Fifo, "it is a FIFO"},
        {"aqueduct.log", Stand::Link, "it is a symbolic link"},
        {"aqueduct.log", Stand::Fifo, "it is a FIFO"},
        {"prefs.sqlite3", Stand::Link, "it is a symbolic link"},
        {"prefs.sqlite3", Stand::Fifo, "it is a FIFO"},
        {"prefs.sqlite3-journal", Stand::Fifo, "it is a FIFO"},
        {"prefs.sqlite3-journal", Stand::Link, "it is a symbolic link"},
        {"prefs.sqlite3-wal", Stand::Fifo, "it is a FIFO"},
        {"prefs.sqlite3-shm", Stand::Fifo, "it is a FIFO"},
    };
    const std::string unfinished = "someone else's file, with no line end";
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + (c.stand == Stand::Link ? " as a link" : " as a FIFO"));
        fs::remove_all(data());
        fs::create_directories(data());
        { std::ofstream(outside(), std::ios::binary) << unfinished; }
        const fs::path at = data() / c.name;
        if (c.stand == Stand::Link) {
            fs::create_symlink(outside(), at);
        } else {
            ASSERT_EQ(mkfifo(at.c_str(), 0600), 0);
        }
        if (std::string(c.name) == "aqueduct.log") {
            // The previous log cannot be moved away, so this run's log would be appended to it.
            fs::create_directories(data() / "aqueduct.log.1" / "held");
        }
        RecordingLogSink log;
        {
            DesktopAppServices services;
            ASSERT_TRUE(services.Start({data(), false, false}));
            const AnalyticsToFolder analytics(services.dataFolder());
            AnalyticsService::Instance().ReportEvent("level_complete", {{"level", "1"}});
            PlayerPrefs().SetInt("StarsInLevelCount1", 1);
            Log("a line of this run");
        }
        EXPECT_EQ(ReadAll(outside()), unfinished);
        if (c.stand == Stand::Fifo) {
            struct stat st {};
            ASSERT_EQ(lstat(at.c_str(), &st), 0);
            EXPECT_TRUE(S_ISFIFO(st.st_mode));
        } else {
            EXPECT_TRUE(fs::is_symlink(at));
        }
        bool told = false;
        for (const std::string& line : log.lines()) {
            told = told || (line.find(c.name) != std::string::npos &&
                            line.find(c.logged) != std::string::npos);
        }
        EXPECT_TRUE(told) << "no line names " << c.name << " with \"" << c.logged << "\"";
    }
}

}  // namespace
}  // namespace aq
