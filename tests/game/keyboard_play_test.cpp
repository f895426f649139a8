// Keyboard play through the assembled scene: the focus on the selection grid and on the field,
// Space/Enter as a tap, H as the hint button, Esc for the menu and for closing panels, and no
// key acting through something that covers its control.

#include <gtest/gtest.h>

#include "persistence/saver_loader.hpp"
#include "platform/render/sprite_renderer.hpp"
#include "scene_fixture.hpp"
#include "screens/sound_clips.hpp"

namespace aq::test {
namespace {

using KeyboardPlayTest = SceneTest;

bool FocusShownOn(const LevelButton* button) {
    const auto* mark = button ? button->GetComponent<KeyboardFocusMark>() : nullptr;
    return mark && mark->mark && mark->mark->activeInHierarchy();
}

TEST_F(KeyboardPlayTest, ArrowsMoveOverTheGridAndEnterStartsTheFocusedLevel) {
    EXPECT_FALSE(FocusShownOn(LevelButtonFor(1))) << "no focus until a key is used";
    Key(Key::Right);
    Key(Key::Right);
    Key(Key::Down);
    Key(Key::Left);
    // 4 columns: row 1, column 1 is level 6, which is locked, so Enter does nothing.
    ASSERT_EQ(LevelsList::width, 4);
    EXPECT_TRUE(FocusShownOn(LevelButtonFor(6)));
    EXPECT_FALSE(FocusShownOn(LevelButtonFor(2)));
    Key(Key::Enter);
    EXPECT_TRUE(scene_.selection.root->activeSelf());
    Key(Key::Up);
    Key(Key::Enter);
    EXPECT_EQ(LevelManager::currentLevelNumber, 2);
    EXPECT_FALSE(scene_.selection.root->activeSelf());
}

TEST_F(KeyboardPlayTest, PastTheGridsSidesTheGroupChanges) {
    Key(Key::Left);  // the first group has nothing before it
    EXPECT_EQ(scene_.selection.levelsList->currentLevelsGroup, 0);
    for (int i = 0; i < LevelsList::width; ++i) {
        Key(Key::Right);
    }
    EXPECT_EQ(scene_.selection.levelsList->currentLevelsGroup, 1);
    EXPECT_TRUE(FocusShownOn(LevelButtonFor(25)));
    Key(Key::Left);
    EXPECT_EQ(scene_.selection.levelsList->currentLevelsGroup, 0);
    EXPECT_TRUE(FocusShownOn(LevelButtonFor(4)));
}

TEST_F(KeyboardPlayTest, SpaceTurnsTheFramedTileLikeATap) {
    ASSERT_NO_FATAL_FAILURE(StartUnsolved(1));
    const Vector2 start = level().createLevel()->startPos;
    Key(Key::Down);
    // The frame starts on the start cell; below it, unless that is the bottom row.
    const Vector2 framed{start.x, std::max(0.0f, start.y - 1.0f)};
    EXPECT_EQ(scene_.keyboard->fieldFocus().x, static_cast<int>(framed.x));
    EXPECT_EQ(scene_.keyboard->fieldFocus().y, static_cast<int>(framed.y));
    PipeBehaviour* tile = Tile(framed);
    ASSERT_NE(tile, nullptr);
    ASSERT_TRUE(scene_.keyboard->fieldFrame->activeSelf());
    EXPECT_EQ(scene_.keyboard->fieldFrame->transform()->position().x,
              tile->thisTransform->position().x);

    const int32_t before = tile->rotatedAngle;
    app_.audio().Clear();
    Key(Key::Space);
    EXPECT_EQ(tile->rotatedAngle, before == -360 ? -90 : before - 90);
    const auto pipe = ClipNames(PipeTurnClips());
    // The turn's sound, and the completion chime after it when this very turn solved the level.
    ASSERT_EQ(app_.audio().played().size(), level().levelComplete ? 2u : 1u);
    EXPECT_TRUE(pipe.count(app_.audio().played()[0].clip));
    if (level().levelComplete) {
        EXPECT_TRUE(ClipNames(CompleteChimeClips()).count(app_.audio().played()[1].clip));
    }

    // The arrows stop at the field's edges.
    for (int i = 0; i < 20; ++i) {
        Key(Key::Left);
        Key(Key::Down);
    }
    EXPECT_EQ(scene_.keyboard->fieldFocus().x, 0);
    EXPECT_EQ(scene_.keyboard->fieldFocus().y, 0);
}

TEST_F(KeyboardPlayTest, EscOpensAndClosesTheMenuAndKeysDoNotReachThroughIt) {
    ASSERT_NO_FATAL_FAILURE(StartUnsolved(1));
    Key(Key::Escape);
    ASSERT_TRUE(scene_.menuPanel.root->activeSelf());
    const Vector2 start = level().createLevel()->startPos;
    const int32_t before = Tile(start)->rotatedAngle;
    Key(Key::Space);
    Key(Key::H);
    EXPECT_EQ(Tile(start)->rotatedAngle, before);
    EXPECT_EQ(level().questions(), 4);
    Key(Key::Escape);
    EXPECT_FALSE(scene_.menuPanel.root->activeSelf());

    // From the menu to the selection, and Esc there goes back to the level in play.
    const CreateLevel* playing = level().createLevel();
    Key(Key::Escape);
    ASSERT_NO_FATAL_FAILURE(Tap(scene_.menuPanel.levelsButton));
    ASSERT_TRUE(scene_.selection.root->activeSelf());
    Key(Key::Escape);
    EXPECT_FALSE(scene_.selection.root->activeSelf());
    EXPECT_EQ(level().createLevel(), playing) << "the same level, not a new start";
    EXPECT_TRUE(Reachable(scene_.topBar.menuButton));
}

TEST_F(KeyboardPlayTest, EscOnTheSelectionWithNoLevelPlayedStaysThere) {
    Key(Key::Escape);
    EXPECT_TRUE(scene_.selection.root->activeSelf());
}

TEST_F(KeyboardPlayTest, HUsesAHintAndWithNoneLeftOpensTheOffer) {
    // The last hint turns up to four tiles back, which can solve a small level: start again
    // until it leaves the level unsolved, so that the next H finds no hint and no window.
    for (int attempt = 0;; ++attempt) {
        ASSERT_LT(attempt, 30) << "the last hint kept solving level 3";
        prefs_.SetInt(SaverLoader::kQuestionsKey, 1);
        ASSERT_NO_FATAL_FAILURE(StartUnsolved(3));
        Key(Key::H);
        if (!level().levelComplete) {
            break;
        }
        scene_.complete.root->SetActive(false);
    }
    EXPECT_EQ(level().questions(), 0);
    EXPECT_FALSE(scene_.hintOffer.root->activeSelf());
    Key(Key::H);
    EXPECT_TRUE(scene_.hintOffer.root->activeSelf());
    Key(Key::Escape);
    EXPECT_FALSE(scene_.hintOffer.root->activeSelf());
    EXPECT_FALSE(scene_.menuPanel.root->activeSelf()) << "one Esc, one panel";
}

TEST_F(KeyboardPlayTest, EnterOnTheCompletionWindowGoesToTheNextLevel) {
    ASSERT_NO_FATAL_FAILURE(StartUnsolved(1));
    ASSERT_NO_FATAL_FAILURE(SolveByTaps());
    app_.Advance(0.5f);
    // Space keeps turning tiles for a player still tapping; it does not skip the window.
    Key(Key::Space);
    EXPECT_TRUE(scene_.complete.root->activeSelf());
    Key(Key::Enter);
    EXPECT_EQ(LevelManager::currentLevelNumber, 2);
    // Closed, unless the scramble happened to leave level 2 solved and it completed at once.
    EXPECT_EQ(scene_.complete.root->activeSelf(), level().levelComplete);
}

}  // namespace
}  // namespace aq::test
