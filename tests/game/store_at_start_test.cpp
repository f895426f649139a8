// A store that cannot be written at start (a full disk, a read-only mount) is still read: the
// player sees their progress, with the notice that new progress is not kept. One that cannot be
// read says so. Through the real start-up and the real scene.

#include <gtest/gtest.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <string>

#include "game/save_notice.hpp"
#include "game/stored_keys_of_game.hpp"
#include "own_tmpfs.hpp"
#include "persistence/saver_loader.hpp"
#include "platform/device/desktop_app_services.hpp"
#include "platform/store/preference_store.hpp"
#include "platform/ui/text.hpp"
#include "services/privacy_policy.hpp"
#include "wired_scene_fixture.hpp"

namespace aq {
namespace {

namespace fs = std::filesystem;
using testing_wired::WiredScene;

// Ten levels, nine hints, the privacy window answered.
void SaveProgress(const fs::path& data) {
    auto store = OpenPreferenceStore(data);
    for (int level = 1; level <= 10; ++level) {
        store->SetInt(SaverLoader::StarsKey(level), 1);
    }
    store->SetInt(SaverLoader::kQuestionsKey, 9);
    store->SetString(PrivacyPolicy::kAnswerKey, "True");
}

void ExpectProgressShown(SaveFailure failure, const std::string& notice) {
    EXPECT_EQ(PlayerPrefs().saveFailure(), failure);
    for (int level = 1; level <= 10; ++level) {
        EXPECT_EQ(SaverLoader::GetStarsCount(level), 1) << "level " << level;
    }
    EXPECT_EQ(SaverLoader::GetQuestions(4), 9);
    EXPECT_EQ(PlayerPrefs().GetString(PrivacyPolicy::kAnswerKey), "True");
    WiredScene w(PlayerPrefs());
    w.app().Step();
    EXPECT_TRUE(w.scene.saveNotice->panel->activeSelf());
    EXPECT_EQ(w.scene.saveNotice->message->text, notice);
}

TEST(StoreAtStart, AFullDiskStillShowsWhatIsSaved) {
    const auto mountPoint = testing_tmpfs::InOwnTmpfs("size=384k");
    if (!mountPoint) {
        return;
    }
    const fs::path data = *mountPoint / "aqueduct";
    fs::create_directories(data);
    SaveProgress(data);
    ASSERT_NO_FATAL_FAILURE(testing_tmpfs::FillDisk(*mountPoint / "filler"));
    DesktopAppServices services;
    ASSERT_TRUE(services.Start({data, false, false, &GameStoredKeys()}));
    ExpectProgressShown(SaveFailure::DiskFull, "Progress cannot be saved: the disk is full.");
}

TEST(StoreAtStart, AReadOnlyMountStillShowsWhatIsSaved) {
    const auto mountPoint = testing_tmpfs::InOwnTmpfs("size=4m");
    if (!mountPoint) {
        return;
    }
    const fs::path data = *mountPoint / "aqueduct";
    fs::create_directories(data);
    SaveProgress(data);
    ASSERT_EQ(mount("tmpfs", mountPoint->c_str(), "tmpfs", MS_REMOUNT | MS_RDONLY, nullptr), 0)
        << std::strerror(errno);
    DesktopAppServices services;
    ASSERT_TRUE(services.Start({data, false, false, &GameStoredKeys()}));
    ExpectProgressShown(SaveFailure::ReadOnly,
                        "Progress cannot be saved: the folder is read-only.");
}

TEST(StoreAtStart, AStoreThatCannotBeReadSaysSo) {
    const auto mountPoint = testing_tmpfs::InOwnTmpfs("size=4m");
    if (!mountPoint) {
        return;
    }
    const fs::path data = *mountPoint / "aqueduct";
    fs::create_directories(data);
    SaveProgress(data);
    ASSERT_EQ(chmod((data / "prefs.sqlite3").c_str(), 0), 0);
    if (geteuid() == 0) {
        // Root reads through permissions: the player is someone else.
        ASSERT_EQ(chown(data.c_str(), 65534, 65534), 0);
        ASSERT_EQ(setresgid(65534, 65534, 65534), 0);
        ASSERT_EQ(setresuid(65534, 65534, 65534), 0);
    }
    DesktopAppServices services;
    ASSERT_TRUE(services.Start({data, false, false, &GameStoredKeys()}));
    EXPECT_EQ(PlayerPrefs().saveFailure(), SaveFailure::Unreadable);
    WiredScene w(PlayerPrefs());
    w.app().Step();
    EXPECT_EQ(w.scene.saveNotice->message->text,
              "Saved progress cannot be read, and new progress is not kept.");
}

}  // namespace
}  // namespace aq
