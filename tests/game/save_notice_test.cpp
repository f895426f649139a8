// The player is told when progress cannot be saved and when a damaged save was moved aside:
// once per run, without blocking play, and gone after a while.

#include "game/save_notice.hpp"

#include <gtest/gtest.h>

#include "platform/engine/game_object.hpp"
#include "platform/store/memory_preference_store.hpp"
#include "platform/ui/text.hpp"
#include "wired_scene_fixture.hpp"

namespace aq {
namespace {

using testing_wired::WiredScene;

bool Shows(WiredScene& w, const std::string& text) {
    return w.app().lastFrame().FindText(text) != nullptr;
}

TEST(SaveNotice, AFailedSaveIsToldOnceWithTheFolderAndPlayGoesOn) {
    MemoryPreferenceStore prefs;
    WiredScene w(prefs);
    ASSERT_NE(w.scene.saveNotice, nullptr);
    EXPECT_FALSE(w.scene.saveNotice->panel->activeSelf());

    prefs.MarkSaveFailure(SaveFailure::DiskFull, "/data/aqueduct");
    w.app().Step();
    EXPECT_TRUE(Shows(w, "Progress cannot be saved: the disk is full."));
    EXPECT_TRUE(Shows(w, "/data/aqueduct"));
    // It does not stand between the player and the level.
    w.PlayLevel(1);
    EXPECT_TRUE(w.scene.saveNotice->panel->activeSelf());
    w.app().Advance(SaveNotice::kShowSeconds + 0.5f);
    EXPECT_FALSE(Shows(w, "Progress cannot be saved: the disk is full."));
    // Once per run: the failure goes on, the notice stays away.
    w.app().Advance(SaveNotice::kShowSeconds + 0.5f);
    EXPECT_FALSE(w.scene.saveNotice->panel->activeSelf());
}

TEST(SaveNotice, ADamagedSaveMovedAsideIsToldBeforeAFailure) {
    MemoryPreferenceStore told;
    told.MarkMovedAside("/data/aqueduct/prefs.sqlite3.broken-20261225T040000Z");
    told.MarkSaveFailure(SaveFailure::ReadOnly, "/data/aqueduct");
    MemoryPreferenceStore prefs;
    WiredScene w(prefs);
    SaveNotice& notice = *w.scene.saveNotice;
    ASSERT_TRUE(notice.Check(told));
    EXPECT_EQ(notice.detail->text, "prefs.sqlite3.broken-20261225T040000Z");
    EXPECT_FALSE(notice.Check(told)) << "the failure waits for the first notice to go";
    w.app().Advance(SaveNotice::kShowSeconds + 0.5f);
    ASSERT_TRUE(notice.Check(told));
    EXPECT_EQ(notice.message->text, "Progress cannot be saved: the folder is read-only.");
    EXPECT_FALSE(notice.Check(told));
}

}  // namespace
}  // namespace aq
