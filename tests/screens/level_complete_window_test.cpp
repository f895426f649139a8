/*
 * Follows the level-complete window from the end of a level to its resting place, then the buttons
 * that step between levels. Tests set the current level and its saved star count, call
 * LevelComplete on the menu manager and advance time to watch the window slide in and the star
 * appear. A parameterised test repeats the slide on several screen sizes. The last class checks
 * that the step buttons follow saved records, and only when Check is run.
 */
#include <gtest/gtest.h>

#include "persistence/saver_loader.hpp"
#include "platform/ui/button.hpp"
#include "platform/engine/rect_transform.hpp"
#include "screens/level_complete_star.hpp"
#include "screens/level_complete_window.hpp"
#include "screens/menu_manager.hpp"
#include "screens/next_level_button.hpp"
#include "screens/prev_level_button.hpp"
#include "screens/screens_prefabs.hpp"
#include "screens_fixture.hpp"

namespace aq::test {
namespace {

// A 1921-pixel-high screen at the reference width: one interface unit a pixel.
class LevelCompleteWindowTest : public ScreensTest {
  protected:
    // The odd height gives a half unit in the expected start, 300 + 960.5 = 1260.5, so a halving
    // done in whole numbers would be noticed.
    LevelCompleteWindowTest() : ScreensTest(1080, 1921) {}

    void SetUp() override {
        ScreensTest::SetUp();
        LevelCompleteConfig config;
        config.size = {860.0f, 600.0f};
        parts_ = BuildLevelCompleteWindow(engine(), Canvas(), config);
        menu_ = engine().CreateObject("Menu")->AddComponent<MenuManager>();
        // The menu manager finds the window through this field, so it is set before any test calls
        // LevelComplete.
        menu_->levelCompleteWindow = parts_.root;
        app_.Step();
    }

    Vector3 Position() const { return parts_.root->transform()->localPosition(); }
    // Asks whether the star can really be seen: it must be active itself and so must its parents.
    bool StarShown() const { return parts_.star->gameObject()->activeInHierarchy(); }

    LevelCompleteParts parts_;
    MenuManager* menu_ = nullptr;
};

TEST_F(LevelCompleteWindowTest, ACompletedLevelSlidesInAndShowsItsStarAtTheEnd) {
    LevelManager::currentLevelNumber = 12;
    // The star count is read from the store, so it must be saved before LevelComplete is called.
    SaverLoader::SetStarsCount(12, 1);
    menu_->LevelComplete();
    EXPECT_TRUE(parts_.root->activeSelf());
    // Half of 600 units plus half of the 1921-unit canvas: the bottom edge on the screen's top.
    EXPECT_EQ(Position(), (Vector3{0.0f, 1260.5f, 0.0f}));
    EXPECT_FALSE(StarShown());

    app_.Advance(0.3f);
    // The window waits 0.3 seconds at its start. It then covers the whole way in 0.1 seconds:
    // still under way at 0.35, at rest with its star at 0.4.
    EXPECT_EQ(Position(), (Vector3{0.0f, 1260.5f, 0.0f}));
    app_.Advance(0.05f);
    EXPECT_GT(Position().y, 0.0f);
    EXPECT_LT(Position().y, 1260.5f);
    EXPECT_FALSE(StarShown());

    app_.Advance(0.05f);
    EXPECT_EQ(Position(), (Vector3{0.0f, 0.0f, 0.0f}));
    EXPECT_TRUE(StarShown());
}

TEST_F(LevelCompleteWindowTest, TheStarAppearsInTheFrameThatReachesPointFourSeconds) {
    LevelManager::currentLevelNumber = 3;
    SaverLoader::SetStarsCount(3, 1);
    menu_->LevelComplete();
    // Stops one frame short of 0.4 seconds, so that the next single frame is the one that must
    // show the star.
    app_.Advance(0.4f - app_.step());
    EXPECT_FALSE(StarShown());
    app_.Advance(app_.step());
    EXPECT_TRUE(StarShown());
}

TEST_F(LevelCompleteWindowTest, AnOpenEndKeepsTheStarHidden) {
    LevelManager::currentLevelNumber = 3;
    SaverLoader::SetStarsCount(3, 1);
    // One entry is enough to count as an open end, whatever it holds. It holds back the star but
    // not the slide, which still finishes at the centre.
    LevelManager::pipeHoles.push_back({});
    menu_->LevelComplete();
    app_.Advance(1.0f);
    EXPECT_EQ(Position(), (Vector3{0.0f, 0.0f, 0.0f}));
    EXPECT_FALSE(StarShown());
}

TEST_F(LevelCompleteWindowTest, WithoutAStarTheWindowStaysWhereItRests) {
    // Here -1 stands for no record at all and 0 for a record without a star. They use levels 19
    // and 20, so neither sees the other's store.
    for (const int stored : {-1, 0}) {
        SCOPED_TRACE(stored);
        parts_.root->SetActive(false);
        // A resting height of 50 is neither the slide's start nor its end, so a slide would give
        // itself away.
        parts_.root->transform()->SetLocalPosition({0.0f, 50.0f, 0.0f});
        LevelManager::currentLevelNumber = 20 + stored;
        if (stored >= 0) {
            SaverLoader::SetStarsCount(LevelManager::currentLevelNumber, stored);
        }
        menu_->LevelComplete();
        app_.Advance(1.0f);
        EXPECT_TRUE(parts_.root->activeSelf());
        EXPECT_EQ(Position(), (Vector3{0.0f, 50.0f, 0.0f}));
        EXPECT_FALSE(StarShown());
    }
}

TEST_F(LevelCompleteWindowTest, EveryOpeningStartsWithoutTheStar) {
    LevelManager::currentLevelNumber = 5;
    SaverLoader::SetStarsCount(5, 1);
    menu_->LevelComplete();
    app_.Advance(1.0f);
    ASSERT_TRUE(StarShown());

    menu_->CloseMenu(parts_.root);
    EXPECT_TRUE(app_.log().Contains("close menu - LevelCompleteWindow"));
    // The star's own flag is read because the closed window would hide it anyway. It has to be off
    // by itself, or the next opening would show it at once.
    EXPECT_FALSE(parts_.star->gameObject()->activeSelf());
    menu_->LevelComplete();
    EXPECT_FALSE(StarShown());
    EXPECT_EQ(Position(), (Vector3{0.0f, 1260.5f, 0.0f}));
    app_.Advance(1.0f);
    EXPECT_TRUE(StarShown());
}

// On screens narrower than the reference an interface unit is less than a pixel, so the start
// is worked out in units: the whole window starts above the screen and ends centred on it.
class LevelCompleteStartTest : public ScreensTest,
                               public ::testing::WithParamInterface<std::pair<int, int>> {
  protected:
    // The parameter is already set when the fixture is constructed, so the screen can take its
    // size here.
    LevelCompleteStartTest() : ScreensTest(GetParam().first, GetParam().second) {}
};

TEST_P(LevelCompleteStartTest, StartsFullyAboveTheScreenAndEndsCentred) {
    const auto [width, height] = GetParam();
    LevelCompleteParts parts = BuildLevelCompleteWindow(engine(), Canvas(), {});
    auto* menu = engine().CreateObject("Menu")->AddComponent<MenuManager>();
    menu->levelCompleteWindow = parts.root;
    app_.Step();
    LevelManager::currentLevelNumber = 7;
    SaverLoader::SetStarsCount(7, 1);
    menu->LevelComplete();

    const RectTransform* window = parts.root->transform()->rectTransform();
    // Corner 0 is at the bottom, so this says that even the lowest edge is at or above the top of
    // the screen. The small slack covers rounding once units are scaled to pixels.
    EXPECT_GE(window->GetWorldCorners()[0].y, static_cast<float>(height) - 0.01f);
    app_.Advance(1.0f);
    const auto end = window->GetWorldCorners();
    // Corners 0 and 2 lie opposite each other, so their mean is the window's centre.
    EXPECT_NEAR((end[0].y + end[2].y) * 0.5f, static_cast<float>(height) * 0.5f, 0.01f);
    EXPECT_NEAR((end[0].x + end[2].x) * 0.5f, static_cast<float>(width) * 0.5f, 0.01f);
}

INSTANTIATE_TEST_SUITE_P(Sizes, LevelCompleteStartTest,
                         ::testing::Values(std::pair{540, 1080}, std::pair{1080, 2400},
                                           std::pair{720, 1280}, std::pair{1600, 900},
                                           std::pair{1200, 700}, std::pair{1080, 1921}));

class LevelStepButtonsTest : public ScreensTest {
  protected:
    void SetUp() override {
        ScreensTest::SetUp();
        bar_ = BuildBottomBar(engine(), Canvas(), BottomBarConfig{});
    }
    void Check() {
        // The buttons do not watch the store. They take up a new record or level number when Check
        // runs.
        bar_.prevLevelButton->Check();
        bar_.nextLevelButton->Check();
    }
    BottomBar bar_;
};

// The previous button needs a record for the level before the current one, the next button a
// record for the current level itself.
TEST_F(LevelStepButtonsTest, NextAndPreviousNeedARecord) {
    LevelManager::currentLevelNumber = 1;
    Check();
    EXPECT_FALSE(bar_.prevButton->interactable);  // level 0 never has a record
    EXPECT_FALSE(bar_.nextButton->interactable);

    // Level 3 from the selection screen, level 2 never completed.
    SaverLoader::SetStarsCount(1, 1);
    LevelManager::currentLevelNumber = 3;
    Check();
    // Level 1 has a record by now, but from level 3 it is level 2 that counts, and that has none.
    EXPECT_FALSE(bar_.prevButton->interactable);
    EXPECT_FALSE(bar_.nextButton->interactable);
    SaverLoader::SetStarsCount(3, 1);
    EXPECT_FALSE(bar_.nextButton->interactable);  // until Check runs again
    Check();
    EXPECT_TRUE(bar_.nextButton->interactable);

    // A record of 0 counts as a record.
    prefs_.SetInt(SaverLoader::StarsKey(3), 0);
    LevelManager::currentLevelNumber = 4;
    Check();
    // From level 4 the previous level is 3, whose stored 0 is enough to open the button.
    EXPECT_TRUE(bar_.prevButton->interactable);
}

}  // namespace
}  // namespace aq::test
