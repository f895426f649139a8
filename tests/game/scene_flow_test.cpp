// The assembled scene as a player meets it: the selection first, a level from its button, the
// completion window with its sound and fireworks, the next level, the menu and its sound
// switch, the hint offer, and every caption from the table of texts.

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "persistence/localized_text_field.hpp"
#include "persistence/saver_loader.hpp"
#include "platform/ui/text.hpp"
#include "platform/ui/toggle.hpp"
#include "scene_fixture.hpp"
#include "screens/audio_manager.hpp"
#include "screens/level_complete_star.hpp"
#include "screens/sound_clips.hpp"

namespace aq::test {
namespace {

// Matches the whole name and does not look at the active state, so a hidden object that the engine
// lists is counted too.
int CountObjects(Engine& engine, const std::string& name) {
    int n = 0;
    for (GameObject* o : engine.Objects()) {
        n += o->name() == name ? 1 : 0;
    }
    return n;
}

using SceneFlowTest = SceneTest;

// Reachable asks both that a control is usable and that a hit test at its centre returns that same
// control, so a covered button and a disabled one both count as out of reach.
TEST_F(SceneFlowTest, StartsOnLevelSelectionWithNoLevelRunning) {
    EXPECT_TRUE(scene_.selection.root->activeInHierarchy());
    EXPECT_EQ(LevelManager::currentLevelNumber, 0);
    EXPECT_TRUE(level().pipesList.empty());
    // Nothing of the game screen can be tapped through the selection.
    EXPECT_FALSE(Reachable(scene_.topBar.menuButton));
    EXPECT_FALSE(Reachable(scene_.bottomBar.restartButton));
    // The store holds no level records here, so these levels are open from the start, while level
    // 5 waits for a record on level 4.
    for (int n : {1, 4}) {
        EXPECT_TRUE(Reachable(LevelButtonFor(n)->button)) << n;
    }
    EXPECT_FALSE(Reachable(LevelButtonFor(5)->button)) << "locked";
}

// A player who has watched many videos keeps every hint: the badge shortens the count, the
// game and the store do not.
TEST_F(SceneFlowTest, AStoredHintCountAboveNineHundredNinetyNineIsKeptWholeAndShownShort) {
    // Written before the level starts, so that the start has to pick the stored number up. Using
    // one hint then takes 5000 to 4999 in the store at once, and the next level start must carry
    // 4999 on. Both numbers are above 999, so the badge reads the same throughout.
    prefs_.SetInt(SaverLoader::kQuestionsKey, 5000);
    ASSERT_NO_FATAL_FAILURE(Tap(LevelButtonFor(3)->button));
    EXPECT_EQ(level().questions(), 5000);
    EXPECT_EQ(prefs_.GetInt(SaverLoader::kQuestionsKey), 5000);
    EXPECT_EQ(scene_.topBar.hintCountLabel->text, "999+");
    level().Question();
    EXPECT_EQ(prefs_.GetInt(SaverLoader::kQuestionsKey), 4999);
    level().StartLevel(4);
    app_.Step();
    EXPECT_EQ(level().questions(), 4999);
    EXPECT_EQ(scene_.topBar.hintCountLabel->text, "999+");
}

TEST_F(SceneFlowTest, ALevelButtonStartsItsLevelAndShowsTheGameScreen) {
    // Drops whatever was played during start-up, so the last clip found below belongs to this tap.
    app_.audio().Clear();
    ASSERT_NO_FATAL_FAILURE(Tap(LevelButtonFor(3)->button));
    EXPECT_EQ(LevelManager::currentLevelNumber, 3);
    EXPECT_FALSE(scene_.selection.root->activeSelf());
    EXPECT_TRUE(Reachable(scene_.topBar.menuButton));
    EXPECT_EQ(scene_.topBar.levelNumberLabel->text, "3");
    // The fixture stores no hint count, so this is the number a new player begins with.
    EXPECT_EQ(scene_.topBar.hintCountLabel->text, "4");
    // Level 2 has no record, level 3 none yet.
    EXPECT_FALSE(scene_.bottomBar.prevButton->interactable);
    EXPECT_FALSE(scene_.bottomBar.nextButton->interactable);
    // The clip is looked up in the set of button sounds rather than compared with one name, so the
    // test holds whichever of them is played.
    const auto button = ClipNames(ButtonClickClips());
    ASSERT_FALSE(app_.audio().played().empty());
    EXPECT_TRUE(button.count(app_.audio().played().back().clip)) << "the button sound";
}

// Follows one completion from the last tile tap to the start of the next level. The level comes
// from StartUnsolved because a scramble can happen to leave the network solved, and then there
// would be nothing for SolveByTaps to complete.
TEST_F(SceneFlowTest, CompletionShowsTheWindowPlaysTheChimeAndOpensTheNextLevel) {
    ASSERT_NO_FATAL_FAILURE(StartUnsolved(2));
    // Counted after StartUnsolved, since starts it discarded as already solved may have left
    // fireworks of their own. The check below uses the difference, so those do not matter; the
    // audio record is cleared at this point for the same reason.
    const int fireworksBefore = CountObjects(app_.engine(), "Firework");
    app_.audio().Clear();
    ASSERT_NO_FATAL_FAILURE(SolveByTaps());

    EXPECT_EQ(SaverLoader::GetStarsCount(2), 1);
    EXPECT_TRUE(scene_.complete.root->activeSelf());
    EXPECT_EQ(CountObjects(app_.engine(), "Firework") - fireworksBefore, Config().fireworkCount);
    const auto chimes = ClipNames(CompleteChimeClips());
    int chimed = 0;
    // Counts all the chimes instead of looking at the last sound, because a completion handled
    // twice would show up as two.
    for (const auto& p : app_.audio().played()) {
        chimed += chimes.count(p.clip) ? 1 : 0;
    }
    EXPECT_EQ(chimed, 1);
    // The tiles' taps are over: the window covers the field.
    const PipeBehaviour* any = level().pipesList.begin()->second;
    // HitTest works in screen coordinates, so the tile's world position is first projected through
    // the camera that draws the pipes.
    const Vector3 p = scene_.pipeCamera->WorldToScreenPoint(any->thisTransform->position());
    EXPECT_EQ(app_.engine().HitTest(p.xy()).tap, nullptr);

    app_.Advance(0.5f);  // the slide and the star
    EXPECT_TRUE(scene_.complete.star->gameObject()->activeSelf());
    EXPECT_TRUE(scene_.bottomBar.nextButton->interactable);
    // Tap asserts that the button can be reached, so this also proves that the slide has brought
    // it to where a player can press it.
    ASSERT_NO_FATAL_FAILURE(Tap(scene_.complete.nextButton));
    EXPECT_EQ(LevelManager::currentLevelNumber, 3);
    EXPECT_FALSE(scene_.complete.root->activeSelf());
    EXPECT_EQ(scene_.topBar.levelNumberLabel->text, "3");
    EXPECT_TRUE(scene_.bottomBar.prevButton->interactable) << "level 2 has its record now";
    EXPECT_FALSE(scene_.bottomBar.nextButton->interactable);
}

// Level 4 is chosen because its record is the one that opens level 5, so a single completion shows
// both the star and the unlocking.
TEST_F(SceneFlowTest, BackToTheSelectionShowsTheNewStarAndTheUnlockedLevel) {
    ASSERT_NO_FATAL_FAILURE(StartUnsolved(4));
    ASSERT_NO_FATAL_FAILURE(SolveByTaps());
    app_.Advance(0.5f);
    ASSERT_NO_FATAL_FAILURE(Tap(scene_.complete.levelsButton));
    EXPECT_TRUE(scene_.selection.root->activeSelf());
    EXPECT_TRUE(LevelButtonFor(4)->star->activeSelf());
    EXPECT_TRUE(Reachable(LevelButtonFor(5)->button)) << "unlocked by level 4's record";

    // The menu's way back keeps the level in play.
    ASSERT_NO_FATAL_FAILURE(Tap(LevelButtonFor(5)->button));
    // Leaves by the menu instead of the completion window. The menu must close itself and show the
    // selection, while the current level number stays 5 and is not reset to 0.
    ASSERT_NO_FATAL_FAILURE(Tap(scene_.topBar.menuButton));
    ASSERT_NO_FATAL_FAILURE(Tap(scene_.menuPanel.levelsButton));
    EXPECT_FALSE(scene_.menuPanel.root->activeSelf());
    EXPECT_TRUE(scene_.selection.root->activeSelf());
    EXPECT_EQ(LevelManager::currentLevelNumber, 5);
}

// Sound has two stored keys, one read through SaverLoader and one through AudioManager. A switch
// from either place has to keep both controls and the audio manager in agreement, so the test
// turns sound off in the menu and on again in the bar.
TEST_F(SceneFlowTest, TheMenuSoundToggleIsTheSameSwitchAsTheBottomBars) {
    ASSERT_NO_FATAL_FAILURE(Tap(LevelButtonFor(1)->button));
    ASSERT_NO_FATAL_FAILURE(Tap(scene_.topBar.menuButton));
    ASSERT_TRUE(scene_.menuPanel.root->activeSelf());
    EXPECT_TRUE(scene_.menuPanel.soundToggle->isOn());
    ASSERT_NO_FATAL_FAILURE(Tap(scene_.menuPanel.soundToggle));
    // The setting is stored as the word "False", not as a number, so both keys are read as
    // strings.
    EXPECT_EQ(prefs_.GetString(SaverLoader::kSoundsKey), "False");
    EXPECT_EQ(prefs_.GetString(AudioManager::kSoundKey), "False");
    EXPECT_FALSE(scene_.audio->sound());
    // The menu is closed before the bar is used, since the tap on the bar's button further down
    // must land on that button.
    ASSERT_NO_FATAL_FAILURE(Tap(scene_.menuPanel.resumeButton));
    // The bar shows one of two buttons, named for the present state: with the sound off, the off
    // button is visible, and tapping it turns the sound on.
    EXPECT_FALSE(scene_.bottomBar.soundOnButton->gameObject()->activeSelf());
    EXPECT_TRUE(scene_.bottomBar.soundOffButton->gameObject()->activeSelf());

    // Switched back on from the bar, the menu shows it on when next opened.
    ASSERT_NO_FATAL_FAILURE(Tap(scene_.bottomBar.soundOffButton));
    EXPECT_TRUE(scene_.audio->sound());
    ASSERT_NO_FATAL_FAILURE(Tap(scene_.topBar.menuButton));
    EXPECT_TRUE(scene_.menuPanel.soundToggle->isOn());
}

TEST_F(SceneFlowTest, WithNoHintsLeftTheHintButtonOpensTheOffer) {
    // Set before the level starts, as the count is taken up then. At zero the badge shows a plus
    // sign in place of a number, and the hint button leads to the offer.
    prefs_.SetInt(SaverLoader::kQuestionsKey, 0);
    ASSERT_NO_FATAL_FAILURE(Tap(LevelButtonFor(1)->button));
    EXPECT_EQ(scene_.topBar.hintCountLabel->text, "+");
    ASSERT_NO_FATAL_FAILURE(Tap(scene_.topBar.hintButton));
    EXPECT_TRUE(scene_.hintOffer.root->activeSelf());
    ASSERT_NO_FATAL_FAILURE(Tap(scene_.hintOffer.closeButton));
    EXPECT_FALSE(scene_.hintOffer.root->activeSelf());
}

TEST_F(SceneFlowTest, EveryCaptionComesFromTheTableInEachLanguage) {
    ASSERT_NO_FATAL_FAILURE(Tap(LevelButtonFor(1)->button));
    // A set, because several captions may share one id and each id needs looking up just once per
    // language.
    std::set<std::string> ids;
    for (GameObject* o : app_.engine().Objects()) {
        if (const auto* field = o->GetComponent<LocalizedTextField>()) {
            ids.insert(field->fieldId);
        }
    }
    // Guards the loops below: if the search found no fields, they would run over nothing and the
    // test would pass without checking a caption.
    ASSERT_GT(ids.size(), 15u);
    for (const char* language : {"English", "Russian", "German", "Ukrainian"}) {
        const auto* texts = Localizator::texts.Find(language);
        ASSERT_NE(texts, nullptr) << language;
        for (const std::string& id : ids) {
            const std::string* text = texts->Find(id);
            // Catches a missing entry and an empty one; whether the wording is a good translation
            // is outside this test.
            EXPECT_TRUE(text && !text->empty()) << language << ": " << id;
        }
    }
}

}  // namespace
}  // namespace aq::test
