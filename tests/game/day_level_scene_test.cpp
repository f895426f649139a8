// The level of the day through the real scene: the selection's button opens the level of the
// device's date although it is locked, with the same tiles on every start of that date; its
// record is the day's, not the level's; the date stays the one it was opened for past
// midnight; its completion window shares the result line.

#include <gtest/gtest.h>

#include <vector>

#include "game/keyboard_play.hpp"
#include "game/stored_keys_of_game.hpp"
#include "persistence/day_record.hpp"
#include "persistence/saver_loader.hpp"
#include "platform/ui/text.hpp"
#include "puzzle/day_level.hpp"
#include "scene_fixture.hpp"
#include "screens/day_level_button.hpp"
#include "screens/level_complete_star.hpp"
#include "screens/turns_text.hpp"

namespace aq::test {
namespace {

constexpr CivilDate kDay{2027, 1, 2};
constexpr CivilDate kNextDay{2027, 1, 3};

class DayLevelSceneTest : public SceneTest {
  protected:
    void SetUp() override {
        SceneTest::SetUp();
        app_.app().SetLocalDate(kDay);
    }

    void OpenDayLevel() {
        if (!scene_.selection.root->activeInHierarchy()) {
            ShowLevelSelection(scene_);
            app_.Step();
        }
        ASSERT_NO_FATAL_FAILURE(Tap(scene_.selection.dayButton));
        app_.Step();
    }
    // Every tile's scramble, column by column.
    std::vector<int32_t> Angles() {
        std::vector<int32_t> angles;
        const Vector2Int size = level().levelFieldSize();
        for (int x = 0; x < size.x; ++x) {
            for (int y = 0; y < size.y; ++y) {
                angles.push_back(
                    Tile({static_cast<float>(x), static_cast<float>(y)})->rotatedAngle);
            }
        }
        return angles;
    }
    bool Shown(const GameObject* o) { return o && o->activeInHierarchy(); }
};

TEST_F(DayLevelSceneTest, TheButtonOpensTodaysLevelAlthoughLockedWithTheSameTilesOnEveryStart) {
    const int32_t number = DayLevelNumber(kDay, LevelManager::maxLevels);
    ASSERT_GT(number, 0);
    ASSERT_FALSE(LevelButton::IsOpen(number)) << "a fresh player has it locked";
    OpenDayLevel();
    EXPECT_TRUE(Shown(scene_.gameScreen));
    EXPECT_FALSE(Shown(scene_.selection.root));
    EXPECT_EQ(LevelManager::currentLevelNumber, number);
    ASSERT_TRUE(level().dayDate());
    EXPECT_EQ(*level().dayDate(), kDay);
    EXPECT_EQ(level().levelFieldSize().x, kDayLevelWidth);
    const std::vector<int32_t> angles = Angles();
    const int32_t fewest = level().fewestTurns();

    // Another start of the date, at another moment of the clock, turns the same tiles: the
    // scramble of an ordinary level is the clock's, the day's is the date's.
    {
        const Random::ClockPin otherMoment{0xC10CC};
        ASSERT_NO_FATAL_FAILURE(Tap(scene_.bottomBar.restartButton));
        EXPECT_EQ(Angles(), angles);
        EXPECT_EQ(level().fewestTurns(), fewest);
        OpenDayLevel();
        EXPECT_EQ(Angles(), angles);
        level().StartLevel(number);
        EXPECT_FALSE(level().dayDate()) << "the level itself, opened as itself";
        EXPECT_NE(Angles(), angles);
    }

    // Another date, another level.
    app_.app().SetLocalDate(kNextDay);
    OpenDayLevel();
    EXPECT_EQ(*level().dayDate(), kNextDay);
    EXPECT_EQ(LevelManager::currentLevelNumber, DayLevelNumber(kNextDay, LevelManager::maxLevels));
    EXPECT_NE(LevelManager::currentLevelNumber, number);
}

// D on the level selection opens it, as its button does; its top bar names it rather than
// the number of the level it happens to be, and an ordinary level's shows its number again.
TEST_F(DayLevelSceneTest, DOpensItFromTheSelectionAndTheTopBarNamesIt) {
    const TopBar& bar = scene_.topBar;
    StartUnsolved(2);
    ShowLevelSelection(scene_);
    app_.Step();
    scene_.keyboard->OnKey(Key::D);
    app_.Step();
    app_.Step();  // keys are handled in Update: what they show starts in the next frame
    ASSERT_TRUE(level().dayDate()) << "D opened no level of the day";
    EXPECT_EQ(LevelManager::currentLevelNumber, DayLevelNumber(kDay, LevelManager::maxLevels));
    EXPECT_TRUE(Shown(scene_.gameScreen));
    EXPECT_TRUE(Shown(bar.dayCaption->gameObject()));
    EXPECT_EQ(bar.dayCaption->text, "Level of the day");
    EXPECT_FALSE(Shown(bar.levelCaption->gameObject()));
    EXPECT_FALSE(Shown(bar.levelNumberLabel->gameObject()));

    // During play D is no key; a restart keeps the title.
    const CreateLevel* playing = level().createLevel();
    scene_.keyboard->OnKey(Key::D);
    app_.Step();
    EXPECT_EQ(level().createLevel(), playing);
    ASSERT_NO_FATAL_FAILURE(Tap(scene_.bottomBar.restartButton));
    app_.Step();
    EXPECT_TRUE(Shown(bar.dayCaption->gameObject()));

    StartUnsolved(3);
    app_.Step();
    EXPECT_FALSE(Shown(bar.dayCaption->gameObject()));
    EXPECT_TRUE(Shown(bar.levelCaption->gameObject()));
    EXPECT_EQ(bar.levelCaption->text, "Level");
    EXPECT_TRUE(Shown(bar.levelNumberLabel->gameObject()));
    EXPECT_EQ(bar.levelNumberLabel->text, "3");
}

TEST_F(DayLevelSceneTest, ItsRecordIsTheDaysAndOpensNothingOfTheOrdinaryProgress) {
    const int32_t number = DayLevelNumber(kDay, LevelManager::maxLevels);
    OpenDayLevel();
    EXPECT_FALSE(Shown(scene_.selection.dayLevelButton->star));
    ASSERT_NO_FATAL_FAILURE(SolveByTaps());
    const int turns = level().moves.turns();

    EXPECT_EQ(SaverLoader::GetStarsCount(number), -1);
    EXPECT_EQ(SaverLoader::GetBestTurns(number), -1);
    EXPECT_FALSE(LevelButton::IsOpen(number));
    EXPECT_FALSE(LevelButton::IsOpen(number + 1));
    const auto record = DayRecord::Of(kDay);
    ASSERT_TRUE(record);
    EXPECT_EQ(record->bestTurns, turns);
    EXPECT_EQ(record->solvedInFewest, turns <= level().fewestTurns());
    for (const auto& [key, value] : prefs_.values()) {
        EXPECT_TRUE(GameStoredKeys().Knows(key)) << key << " would be lost in a recovery";
    }

    // The window offers a share instead of a next level that is no next day's.
    EXPECT_TRUE(Shown(scene_.complete.shareButton->gameObject()));
    EXPECT_FALSE(Shown(scene_.complete.nextButton->gameObject()));

    // Today's star on the button; tomorrow, none.
    ASSERT_NO_FATAL_FAILURE(Tap(scene_.complete.levelsButton));
    EXPECT_TRUE(Shown(scene_.selection.dayLevelButton->star));
    EXPECT_EQ(Shown(scene_.selection.dayLevelButton->fewestMark), record->solvedInFewest);
    scene_.selection.root->SetActive(false);
    app_.app().SetLocalDate(kNextDay);
    ShowLevelSelection(scene_);
    app_.Step();
    EXPECT_FALSE(Shown(scene_.selection.dayLevelButton->star));

    // An ordinary level's window is as before.
    StartUnsolved(1);
    ASSERT_NO_FATAL_FAILURE(SolveByTaps());
    EXPECT_TRUE(Shown(scene_.complete.nextButton->gameObject()));
    EXPECT_FALSE(Shown(scene_.complete.shareButton->gameObject()));
    EXPECT_EQ(SaverLoader::GetStarsCount(1), 1);
}

TEST_F(DayLevelSceneTest, ALevelOpenedBeforeMidnightStaysThatDaysAndSharesItsResult) {
    OpenDayLevel();
    const int32_t number = LevelManager::currentLevelNumber;
    app_.app().SetLocalDate(kNextDay);
    ASSERT_NO_FATAL_FAILURE(Tap(scene_.bottomBar.restartButton));
    EXPECT_EQ(LevelManager::currentLevelNumber, number);
    EXPECT_EQ(*level().dayDate(), kDay);
    ASSERT_NO_FATAL_FAILURE(SolveByTaps());
    EXPECT_TRUE(DayRecord::Of(kDay));
    EXPECT_FALSE(DayRecord::Of(kNextDay));

    // Wait for the window to come to rest, with the day's star, before tapping it.
    app_.Advance(3.0f);
    EXPECT_TRUE(Shown(scene_.complete.star->gameObject()));
    ASSERT_NO_FATAL_FAILURE(Tap(scene_.complete.shareButton));
    const std::string line =
        "Aqueduct, level of the day 2027-01-02: " + std::to_string(level().moves.turns()) +
        " turns, fewest " + std::to_string(level().fewestTurns());
    ASSERT_EQ(app_.app().shares().texts(), std::vector<std::string>{line});
    EXPECT_TRUE(Shown(scene_.complete.shareNotice->gameObject()));
    EXPECT_EQ(scene_.complete.shareNotice->text, "Copied to the clipboard");

    // A share sheet needs no word of ours; a share that went nowhere says so.
    app_.app().shares().SetOutcome(ShareOutcome::Offered);
    ASSERT_NO_FATAL_FAILURE(Tap(scene_.complete.shareButton));
    EXPECT_FALSE(Shown(scene_.complete.shareNotice->gameObject()));
    app_.app().shares().SetOutcome(ShareOutcome::Failed);
    ASSERT_NO_FATAL_FAILURE(Tap(scene_.complete.shareButton));
    EXPECT_EQ(scene_.complete.shareNotice->text, "Could not share the result");
    EXPECT_EQ(app_.app().shares().texts().size(), 3u);
}

TEST_F(DayLevelSceneTest, AHintedSolveSharesThatAHintHelped) {
    OpenDayLevel();
    level().SetQuestions(100);
    for (int i = 0; i < 100 && !level().levelComplete; ++i) {
        level().Question();
    }
    ASSERT_TRUE(level().levelComplete);
    app_.Advance(3.0f);
    ASSERT_NO_FATAL_FAILURE(Tap(scene_.complete.shareButton));
    EXPECT_EQ(app_.app().shares().texts().back(),
              "Aqueduct, level of the day 2027-01-02: solved with a hint");
    const auto record = DayRecord::Of(kDay);
    ASSERT_TRUE(record) << "the star, as for any level";
    EXPECT_EQ(record->bestTurns, -1);
}

TEST(DayShareLineTest, EveryLanguageFillsEveryField) {
    const Localizator table;
    const std::string before = Localizator::SystemLanguage();
    for (const char* language : {"English", "Russian", "German", "French", "Spanish", "Italian",
                                 "Portuguese", "Ukrainian"}) {
        Localizator::SetSystemLanguage(language);
        const std::string line = DayShareLine("Aqueduct", kDay, 131, 124);
        EXPECT_NE(line.find("Aqueduct"), std::string::npos) << language << ": " << line;
        EXPECT_NE(line.find("2027-01-02"), std::string::npos) << language << ": " << line;
        EXPECT_NE(line.find("131"), std::string::npos) << language << ": " << line;
        EXPECT_NE(line.find("124"), std::string::npos) << language << ": " << line;
        EXPECT_EQ(line.find('{'), std::string::npos) << language << ": " << line;
        const std::string hinted = DayShareLine("Aqueduct", kDay, -1, 124);
        EXPECT_EQ(hinted.find('{'), std::string::npos) << language << ": " << hinted;
        EXPECT_EQ(hinted.find("-1"), std::string::npos) << language << ": " << hinted;
    }
    Localizator::SetSystemLanguage("Russian");
    EXPECT_EQ(DayShareLine("Aqueduct", kDay, 131, 124),
              "Aqueduct, уровень дня 2027-01-02: ходов 131, минимум 124");
    Localizator::SetSystemLanguage(before);
}

}  // namespace
}  // namespace aq::test
