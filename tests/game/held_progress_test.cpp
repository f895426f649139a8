// Progress that could not be written when it was made reaches the disk as soon as the disk
// takes writes again: at the next commit, once a minute while playing, and at quit. Through the
// real start-up (the data folder, the log and the SQLite store) and the real scene.

#include <gtest/gtest.h>
#include <sched.h>
#include <sqlite3.h>
#include <stdlib.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "game/save_notice.hpp"
#include "persistence/saver_loader.hpp"
#include "platform/base/log.hpp"
#include "platform/device/desktop_app_services.hpp"
#include "platform/store/preference_store.hpp"
#include "platform/ui/text.hpp"
#include "wired_scene_fixture.hpp"

namespace aq {
namespace {

namespace fs = std::filesystem;
using testing_wired::WiredScene;

fs::path MakeTempDir() {
    std::string pattern = (fs::temp_directory_path() / "aq-held-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) {
        return {};
    }
    return pattern;
}

void Complete(WiredScene& w, int level) {
    w.PlayLevel(level);
    w.level().SetQuestions(40);
    for (int i = 0; i < 40 && !w.level().levelComplete; ++i) {
        w.level().Question();
    }
    ASSERT_TRUE(w.level().levelComplete) << "level " << level;
    w.Settle();
}

std::vector<int> StarsIn(const fs::path& folder, int upTo) {
    std::vector<int> stars;
    auto store = OpenPreferenceStore(folder);
    for (int level = 1; level <= upTo; ++level) {
        stars.push_back(store->GetInt("StarsInLevelCount" + std::to_string(level), -1));
    }
    return stars;
}

// Another program holding the store's write lock: every write fails as long as it lasts.
class WriteLock {
  public:
    explicit WriteLock(const fs::path& file) {
        sqlite3_open(file.c_str(), &db_);
        sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
    }
    ~WriteLock() { Release(); }
    void Release() {
        if (db_ != nullptr) {
            sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
            sqlite3_close(db_);
            db_ = nullptr;
        }
    }

  private:
    sqlite3* db_ = nullptr;
};

class HeldProgressTest : public ::testing::Test {
  protected:
    void SetUp() override {
        dir_ = MakeTempDir();
        ASSERT_FALSE(dir_.empty());
        ASSERT_TRUE(services_.Start({dir_, false, false}));
    }
    void TearDown() override {
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }
    fs::path store() const { return dir_ / "prefs.sqlite3"; }
    std::string Notice(WiredScene& w) const {
        return w.scene.saveNotice->panel->activeSelf() ? w.scene.saveNotice->message->text : "";
    }

    fs::path dir_;
    DesktopAppServices services_;
};

TEST_F(HeldProgressTest, HeldStarsGoWithTheNextCommitAndThePlayerIsToldSavedAgain) {
    {
        WiredScene w(PlayerPrefs());
        ASSERT_NO_FATAL_FAILURE(Complete(w, 1));
        WriteLock lock(store());
        ASSERT_NO_FATAL_FAILURE(Complete(w, 2));
        EXPECT_EQ(Notice(w), "Progress cannot be saved: another program is using it.");
        EXPECT_GT(PlayerPrefs().heldCount(), 0u);
        EXPECT_EQ(SaverLoader::GetStarsCount(2), 1) << "the run goes on from what is held";
        lock.Release();
        ASSERT_NO_FATAL_FAILURE(Complete(w, 3));
        EXPECT_EQ(PlayerPrefs().heldCount(), 0u);
        EXPECT_EQ(PlayerPrefs().saveFailure(), SaveFailure::None);
        EXPECT_EQ(Notice(w), "Progress saved again.");
    }
    // Read by another opening of the file, while the game still has it open.
    EXPECT_EQ(StarsIn(dir_, 3), (std::vector<int>{1, 1, 1}));
}

TEST_F(HeldProgressTest, HeldStarsAreRetriedOnceAMinuteWithoutNewProgress) {
    WiredScene w(PlayerPrefs());
    {
        WriteLock lock(store());
        ASSERT_NO_FATAL_FAILURE(Complete(w, 1));
    }
    ASSERT_GT(PlayerPrefs().heldCount(), 0u);
    w.app().Advance(SaveNotice::kRetrySeconds * 0.5f);
    EXPECT_GT(PlayerPrefs().heldCount(), 0u) << "not before the minute is up";
    w.app().Advance(SaveNotice::kRetrySeconds * 0.5f + 1.0f);
    EXPECT_EQ(PlayerPrefs().heldCount(), 0u);
    EXPECT_EQ(Notice(w), "Progress saved again.");
    EXPECT_EQ(StarsIn(dir_, 1), (std::vector<int>{1}));
}

TEST_F(HeldProgressTest, AQuitWithWritesStillFailingSaysWhatIsLost) {
    RecordingLogSink log;
    WriteLock lock(store());
    {
        WiredScene w(PlayerPrefs());
        ASSERT_NO_FATAL_FAILURE(Complete(w, 1));
    }
    const std::string told = services_.FinishSaving();
    EXPECT_NE(told.find("progress of this run was not saved: another program holds"),
              std::string::npos)
        << told;
    EXPECT_NE(told.find("lost"), std::string::npos) << told;
    EXPECT_TRUE(log.Contains("Preferences: " + told));
    lock.Release();
    // Nothing held back is still waiting once the lock is gone and the game quits.
    EXPECT_EQ(services_.FinishSaving(), "");
}

// The disk itself filling: a small tmpfs in a mount namespace of the test's own (root, or a
// user namespace). The test binary runs itself again with AQ_HELD_TMPFS set to be that child.
constexpr const char* kChildVariable = "AQ_HELD_TMPFS";
constexpr int kCannotMount = 77;

bool EnterOwnMountNamespace() {
    if (geteuid() == 0) {
        if (unshare(CLONE_NEWNS) != 0) {
            return false;
        }
    } else {
        const uid_t uid = geteuid();
        const gid_t gid = getegid();
        if (unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0) {
            return false;
        }
        std::ofstream("/proc/self/setgroups") << "deny";
        std::ofstream("/proc/self/uid_map") << "0 " << uid << " 1";
        std::ofstream("/proc/self/gid_map") << "0 " << gid << " 1";
    }
    return mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0;
}

// Writes to `file` until the disk refuses.
void Fill(const fs::path& file) {
    FILE* f = std::fopen(file.c_str(), "wb");
    ASSERT_NE(f, nullptr);
    const std::string block(4096, 'x');
    while (std::fwrite(block.data(), 1, block.size(), f) == block.size() && std::fflush(f) == 0) {
    }
    std::fclose(f);
}

void FullDiskScenario(const fs::path& mountPoint) {
    const fs::path data = mountPoint / "aqueduct";
    {
        DesktopAppServices services;
        ASSERT_TRUE(services.Start({data, false, false}));
        WiredScene w(PlayerPrefs());
        for (int level = 1; level <= 3; ++level) {
            ASSERT_NO_FATAL_FAILURE(Complete(w, level));
        }
        ASSERT_NO_FATAL_FAILURE(Fill(mountPoint / "filler"));
        for (int level = 4; level <= 6; ++level) {
            ASSERT_NO_FATAL_FAILURE(Complete(w, level));
        }
        EXPECT_EQ(PlayerPrefs().saveFailure(), SaveFailure::DiskFull);
        EXPECT_GT(PlayerPrefs().heldCount(), 0u);
        ASSERT_EQ(mount("tmpfs", mountPoint.c_str(), "tmpfs", MS_REMOUNT, "size=8m"), 0)
            << std::strerror(errno);
        for (int level = 7; level <= 8; ++level) {
            ASSERT_NO_FATAL_FAILURE(Complete(w, level));
        }
        EXPECT_EQ(PlayerPrefs().heldCount(), 0u);
        EXPECT_EQ(services.FinishSaving(), "");
    }
    EXPECT_EQ(StarsIn(data, 8), (std::vector<int>(8, 1)));
}

TEST(HeldProgressOnAFullDisk, NoStarIsLostWhenTheDiskFillsAndIsGrown) {
    if (const char* child = std::getenv(kChildVariable)) {
        const fs::path mountPoint = child;
        if (!EnterOwnMountNamespace() ||
            mount("tmpfs", mountPoint.c_str(), "tmpfs", 0, "size=384k") != 0) {
            std::fprintf(stderr, "cannot mount a tmpfs at %s: %s\n", mountPoint.c_str(),
                         std::strerror(errno));
            std::fflush(stderr);
            _exit(kCannotMount);
        }
        FullDiskScenario(mountPoint);
        return;
    }
    const fs::path mountPoint = MakeTempDir();
    ASSERT_FALSE(mountPoint.empty());
    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        setenv(kChildVariable, mountPoint.c_str(), 1);
        execl("/proc/self/exe", "held_progress_child",
              "--gtest_filter=HeldProgressOnAFullDisk.NoStarIsLostWhenTheDiskFillsAndIsGrown",
              "--gtest_brief=1", static_cast<char*>(nullptr));
        _exit(127);
    }
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    std::error_code ec;
    fs::remove_all(mountPoint, ec);
    ASSERT_TRUE(WIFEXITED(status)) << "the full-disk run was killed by signal " << WTERMSIG(status);
    if (WEXITSTATUS(status) == kCannotMount) {
        GTEST_SKIP() << "NOT RUN: the full-disk test needs root or user namespaces to mount a "
                        "small tmpfs, and neither is available here";
    }
    EXPECT_EQ(WEXITSTATUS(status), 0) << "the full-disk run failed; its output is above";
}

}  // namespace
}  // namespace aq
