// Progress that could not be written when it was made reaches the disk as soon as the disk
// takes writes again: at the next commit, once a minute while playing, and at quit. Through the
// real start-up (the data folder, the log and the SQLite store) and the real scene.

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <stdlib.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "game/save_notice.hpp"
#include "own_tmpfs.hpp"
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
    // mkdtemp overwrites the XXXXXX in place, so the pattern has to be a writable string. A
    // failure comes back as an empty path, which SetUp asserts on.
    std::string pattern = (fs::temp_directory_path() / "aq-held-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) {
        return {};
    }
    return pattern;
}

// Asks for hints until the level is solved. An ASSERT here returns from this function only, so
// callers wrap it in ASSERT_NO_FATAL_FAILURE to stop as well.
void Complete(WiredScene& w, int level) {
    w.PlayLevel(level);
    // Matches the loop's limit of 40, so the stock does not depend on what earlier levels used up.
    w.level().SetQuestions(40);
    for (int i = 0; i < 40 && !w.level().levelComplete; ++i) {
        w.level().Question();
    }
    ASSERT_TRUE(w.level().levelComplete) << "level " << level;
    w.Settle();
}

// Opens the store afresh, so it sees what reached the disk and not what the game still holds in
// memory.
std::vector<int> StarsIn(const fs::path& folder, int upTo) {
    std::vector<int> stars;
    auto store = OpenPreferenceStore(folder);
    for (int level = 1; level <= upTo; ++level) {
        // The default of -1 tells a missing entry from a stored 0: with level 2 never written,
        // three levels read {1, -1, 1}.
        stars.push_back(store->GetInt("StarsInLevelCount" + std::to_string(level), -1));
    }
    return stars;
}

// Another program holding the store's write lock: every write fails as long as it lasts.
class WriteLock {
  public:
    explicit WriteLock(const fs::path& file) {
        sqlite3_open(file.c_str(), &db_);
        // IMMEDIATE takes the write lock at once; a plain BEGIN would wait for a first write and
        // block nobody.
        sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
    }
    ~WriteLock() { Release(); }
    void Release() {
        // Lets a test release early and the destructor run afterwards without closing twice.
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
        // The error_code overload keeps a failed removal from throwing out of the teardown.
        fs::remove_all(dir_, ec);
    }
    fs::path store() const { return dir_ / "prefs.sqlite3"; }
    std::string Notice(WiredScene& w) const {
        // A hidden panel reads as empty, so text left over in it cannot satisfy a check.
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
        // Releasing the lock writes nothing by itself; the commit for level 3 has to carry level
        // 2's held star along.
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
        // The lock ends with this block and no level is completed afterwards, which leaves the
        // timed retry as the way to the disk.
        ASSERT_NO_FATAL_FAILURE(Complete(w, 1));
    }
    ASSERT_GT(PlayerPrefs().heldCount(), 0u);
    w.app().Advance(SaveNotice::kRetrySeconds * 0.5f);
    EXPECT_GT(PlayerPrefs().heldCount(), 0u) << "not before the minute is up";
    // The two advances add up to the interval plus one second: for 60, 30 and then 31.
    w.app().Advance(SaveNotice::kRetrySeconds * 0.5f + 1.0f);
    EXPECT_EQ(PlayerPrefs().heldCount(), 0u);
    EXPECT_EQ(Notice(w), "Progress saved again.");
    EXPECT_EQ(StarsIn(dir_, 1), (std::vector<int>{1}));
}

TEST_F(HeldProgressTest, AQuitWithWritesStillFailingSaysWhatIsLost) {
    RecordingLogSink log;
    // Declared outside the scene's block, so writes still fail while the scene is torn down and at
    // the first FinishSaving.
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

// The disk itself filling: a small tmpfs of the test's own.
void FullDiskScenario(const fs::path& mountPoint) {
    const fs::path data = mountPoint / "aqueduct";
    {
        DesktopAppServices services;
        ASSERT_TRUE(services.Start({data, false, false}));
        WiredScene w(PlayerPrefs());
        for (int level = 1; level <= 3; ++level) {
            ASSERT_NO_FATAL_FAILURE(Complete(w, level));
        }
        // The filler shares the tmpfs with the data folder and so takes the room the store needs.
        ASSERT_NO_FATAL_FAILURE(testing_tmpfs::FillDisk(mountPoint / "filler"));
        for (int level = 4; level <= 6; ++level) {
            ASSERT_NO_FATAL_FAILURE(Complete(w, level));
        }
        EXPECT_EQ(PlayerPrefs().saveFailure(), SaveFailure::DiskFull);
        EXPECT_GT(PlayerPrefs().heldCount(), 0u);
        // A remount keeps the contents, filler included; the room comes from the larger size.
        ASSERT_EQ(mount("tmpfs", mountPoint.c_str(), "tmpfs", MS_REMOUNT, "size=8m"), 0)
            << std::strerror(errno);
        for (int level = 7; level <= 8; ++level) {
            ASSERT_NO_FATAL_FAILURE(Complete(w, level));
        }
        EXPECT_EQ(PlayerPrefs().heldCount(), 0u);
        EXPECT_EQ(services.FinishSaving(), "");
    }
    // Parentheses make this eight ones: levels 1 to 3 from before the disk filled, 4 to 6 from
    // while it was full, 7 and 8 from after it grew.
    EXPECT_EQ(StarsIn(data, 8), (std::vector<int>(8, 1)));
}

TEST(HeldProgressOnAFullDisk, NoStarIsLostWhenTheDiskFillsAndIsGrown) {
    // The path is set only in the child process, which runs this same test again; the parent gets
    // nullopt once the child's outcome is passed on.
    if (const auto mountPoint = testing_tmpfs::InOwnTmpfs("size=384k")) {
        FullDiskScenario(*mountPoint);
    }
}

}  // namespace
}  // namespace aq
