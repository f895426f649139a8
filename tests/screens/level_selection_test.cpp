/*
 * Exercises the level selection screen: a grid of buttons sized to its area, a slider that pages
 * through groups of levels, and the rule that locks or opens a level. Each test builds the screen
 * and runs one frame, which settles the grid; it then reads buttons by row and column or by level
 * number. The slider, the step buttons and direct calls all end in the list showing another group
 * on the same buttons. Saved star counts decide what is open and what carries a star.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "persistence/saver_loader.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/slider.hpp"
#include "platform/ui/text.hpp"
#include "screens/level_button.hpp"
#include "screens/levels_list.hpp"
#include "screens/screens_prefabs.hpp"
#include "screens/slider_controller.hpp"
#include "screens_fixture.hpp"

namespace aq::test {
namespace {

class LevelSelectionTest : public ScreensTest {
  protected:
    // The selection screen with a buttons area of the given size (240-unit buttons), after
    // its first frame.
    LevelSelectionScreen Build(Vector2 area = {960.0f, 1440.0f}) {
        LevelSelectionConfig config;
        config.buttonsArea.size = area;
        screen_ = BuildLevelSelectionScreen(engine(), Canvas(), config, nullptr);
        // The grid's size and its buttons are checked only after this frame has run.
        app_.Step();
        return screen_;
    }

    LevelsList& list() { return *screen_.levelsList; }

    // The labels of the group on show, row by row.
    std::vector<int> Numbers() {
        std::vector<int> numbers;
        // The width and height belong to the class, not to one list, so they describe the screen
        // built last.
        for (int r = 0; r < LevelsList::height; ++r) {
            for (int c = 0; c < LevelsList::width; ++c) {
                const LevelButton* b = list().ButtonAt(r, c);
                EXPECT_NE(b, nullptr);
                // The check above does not stop the test, so a missing button still has to be
                // skipped here before it is read.
                if (b) {
                    EXPECT_EQ(b->text->text, std::to_string(b->levelNumber));
                    numbers.push_back(b->levelNumber);
                }
            }
        }
        return numbers;
    }

    // Searches the group on show and no other. A level outside it gives null, so tests that read
    // the result directly must have the right group showing.
    LevelButton* ButtonOf(int levelNumber) {
        for (int r = 0; r < LevelsList::height; ++r) {
            for (int c = 0; c < LevelsList::width; ++c) {
                if (LevelButton* b = list().ButtonAt(r, c); b && b->levelNumber == levelNumber) {
                    return b;
                }
            }
        }
        return nullptr;
    }

    // Both ends are included.
    static std::vector<int> Range(int first, int last) {
        std::vector<int> v;
        for (int n = first; n <= last; ++n) {
            v.push_back(n);
        }
        return v;
    }

    LevelSelectionScreen screen_;
};

struct GridCase {
    Vector2 area;
    int width;
    int height;
    // Also the index of the last group, since groups count from 0.
    float sliderMax;
    int lastGroupFirst;
    int lastGroupLast;
};

// Group g starts at level g * width * height + 1. With 4 x 6 buttons group 127 runs from 127 * 24
// + 1 = 3049 to 3072; with 5 x 4 group 152 starts at 152 * 20 + 1 = 3041.
TEST_F(LevelSelectionTest, TheGridFitsTheAreaAndTheLastGroupRunsPastTheLastLevel) {
    const GridCase cases[] = {
        {{960.0f, 1440.0f}, 4, 6, 127.0f, 3049, 3072},
        {{1200.0f, 960.0f}, 5, 4, 152.0f, 3041, 3060},
        // A part of a button does not make a column or a row.
        {{1199.0f, 1199.0f}, 4, 4, 190.0f, 3041, 3056},
    };
    for (const GridCase& g : cases) {
        SCOPED_TRACE(testing::Message() << g.area.x << " x " << g.area.y);
        // The screen is rebuilt for each area. The canvas pointer is dropped because clearing the
        // engine destroyed what it pointed to.
        engine().Clear();
        canvas_ = nullptr;
        Build(g.area);
        EXPECT_EQ(LevelsList::width, g.width);
        EXPECT_EQ(LevelsList::height, g.height);
        EXPECT_EQ(LevelsList::padding, 0);
        EXPECT_EQ(screen_.slider->maxValue(), g.sliderMax);
        EXPECT_EQ(Numbers(), Range(1, g.width * g.height));

        list().CreateButtons(static_cast<int>(g.sliderMax));
        EXPECT_EQ(Numbers(), Range(g.lastGroupFirst, g.lastGroupLast));
    }
}

TEST_F(LevelSelectionTest, ButtonsAreLaidOutFromTheTopLeftAndReusedForEveryGroup) {
    Build();
    const LevelButton* first = list().ButtonAt(0, 0);
    const LevelButton* last = list().ButtonAt(5, 3);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(last, nullptr);
    EXPECT_EQ(first->transform()->localPosition(), (Vector3{0.0f, 0.0f, 0.0f}));
    // Column 3 and row 5 with 240-unit buttons: 3 * 240 = 720 to the right and 5 * 240 = 1200
    // down, where down is negative.
    EXPECT_EQ(last->transform()->localPosition(), (Vector3{720.0f, -1200.0f, 0.0f}));
    // Inside the area: the last button's bottom-right corner is the area's.
    const auto area = list().buttonsParent->GetWorldCorners();
    const auto corners = last->thisRectTransform->GetWorldCorners();
    EXPECT_NEAR(corners[1].x, area[1].x, 0.01f);
    EXPECT_NEAR(corners[1].y, area[1].y, 0.01f);

    // Counted before paging, so that any button made anew instead of reused would raise the
    // number.
    const std::size_t objects = engine().objectCount();
    list().CreateButtons(3);
    EXPECT_EQ(list().ButtonAt(0, 0), first);
    // Group 3 of 24 buttons starts at 3 * 24 + 1.
    EXPECT_EQ(first->levelNumber, 73);
    EXPECT_EQ(first->transform()->localPosition(), (Vector3{0.0f, 0.0f, 0.0f}));
    EXPECT_EQ(engine().objectCount(), objects);
}

TEST_F(LevelSelectionTest, AnAreaSmallerThanOneButtonMakesNoButtons) {
    // The first area is too narrow for one 240-unit column, the second one unit too low for a row.
    // Either way the product of columns and rows is 0, and the group count must cope with that.
    for (const Vector2 area : {Vector2{200.0f, 1440.0f}, Vector2{960.0f, 239.0f}}) {
        engine().Clear();
        canvas_ = nullptr;
        Build(area);
        EXPECT_EQ(LevelsList::width * LevelsList::height, 0);
        EXPECT_EQ(screen_.slider->maxValue(), 0.0f);
        EXPECT_EQ(list().buttonsParent->transform()->childCount(), 0);
        // With no buttons the slider's range is just 0, so there is no next group to go to.
        list().NextGroup();
        EXPECT_EQ(list().currentLevelsGroup, 0);
    }
}

TEST_F(LevelSelectionTest, TheLockRuleFollowsSavedProgress) {
    SaverLoader::SetStarsCount(7, 1);             // completed, although level 6 has no record
    SaverLoader::SetStarsCount(9, 0);             // a record without a star
    prefs_.SetInt(SaverLoader::StarsKey(12), 2);  // only 1 shows the star
    Build();
    struct Want {
        int level;
        bool open;
        bool star;
    };
    // A level is open if it has a record itself or the level before it has one, whatever the
    // count. That is why 8, 10 and 13 are open, while 6 stays locked although 7 is completed.
    // Level 4 is open with no record near it, as one of the first levels.
    const Want wants[] = {
        {1, true, false},   {4, true, false},  {5, false, false}, {6, false, false},
        {7, true, true},    {8, true, false},  {9, true, false},  {10, true, false},
        {11, false, false}, {12, true, false}, {13, true, false}, {14, false, false},
    };
    for (const Want& w : wants) {
        SCOPED_TRACE(w.level);
        const LevelButton* b = ButtonOf(w.level);
        ASSERT_NE(b, nullptr);
        EXPECT_EQ(b->button->interactable, w.open);
        EXPECT_EQ(b->image->sprite, w.open ? b->activeSprite : b->notActiveSprite);
        // Level 12 has a stored 2 and is open, yet shows no star.
        EXPECT_EQ(b->star->activeSelf(), w.star);
    }
}

TEST_F(LevelSelectionTest, AReshownScreenRereadsProgress) {
    Build();
    LevelButton* five = ButtonOf(5);
    ASSERT_NE(five, nullptr);
    EXPECT_FALSE(five->button->interactable);

    screen_.root->SetActive(false);
    SaverLoader::SetStarsCount(4, 1);
    SaverLoader::SetStarsCount(5, 1);
    screen_.root->SetActive(true);
    // No frame is run in between: showing the screen again is enough to refresh the same button
    // objects.
    EXPECT_TRUE(five->button->interactable);
    EXPECT_TRUE(five->star->activeSelf());
    // Level 6 has no record of its own; the new one for level 5 opens it.
    EXPECT_TRUE(ButtonOf(6)->button->interactable);
}

TEST_F(LevelSelectionTest, LevelsPastTheLastFollowTheSameRule) {
    SaverLoader::SetStarsCount(3048, 1);
    Build();
    // Group 127 starts at 3049, so the record for 3048 belongs to the level just before its first
    // button.
    list().CreateButtons(127);
    EXPECT_TRUE(ButtonOf(3049)->button->interactable);
    EXPECT_FALSE(ButtonOf(3050)->button->interactable);
    EXPECT_TRUE(ButtonOf(3072)->thisGameObject->activeSelf());
}

TEST_F(LevelSelectionTest, TheSliderOverloadTruncatesItsValue) {
    Build();
    Slider* slider = screen_.slider;
    // With whole numbers on, 2.7 would be rounded before the list could truncate it. The value is
    // then set without notifying, so that the call below is what changes the group.
    slider->SetWholeNumbers(false);
    slider->SetValueWithoutNotify(2.7f);
    list().CreateButtons(slider);
    EXPECT_EQ(list().currentLevelsGroup, 2);
    // Group 2 starts at 2 * 24 + 1.
    EXPECT_EQ(list().ButtonAt(0, 0)->levelNumber, 49);
}

TEST_F(LevelSelectionTest, NextAndPrevGroupLeaveTheSlider) {
    Build();
    Slider* slider = screen_.slider;
    list().NextGroup();
    list().NextGroup();
    EXPECT_EQ(list().currentLevelsGroup, 2);
    // The list pages by itself here and the slider keeps its old value, so the two disagree until
    // the slider next changes.
    EXPECT_EQ(slider->value(), 0.0f);
    list().PrevGroup();
    EXPECT_EQ(list().currentLevelsGroup, 1);
    EXPECT_EQ(slider->value(), 0.0f);

    // The next slider change shows the slider's group.
    slider->SetValue(5.0f);
    EXPECT_EQ(list().currentLevelsGroup, 5);
    // The slider's value wins over the group the list had reached: 5 * 24 + 1 = 121.
    EXPECT_EQ(list().ButtonAt(0, 0)->levelNumber, 121);

    // The ends of the slider's range stop them.
    list().CreateButtons(127);
    list().NextGroup();
    EXPECT_EQ(list().currentLevelsGroup, 127);
    list().CreateButtons(0);
    list().PrevGroup();
    EXPECT_EQ(list().currentLevelsGroup, 0);
}

TEST_F(LevelSelectionTest, TheStepButtonsMoveTheSliderAndSoTheGroup) {
    Build();
    app_.Tap(CentreOf(screen_.nextGroupButton->rectTransform()));
    EXPECT_EQ(screen_.slider->value(), 1.0f);
    EXPECT_EQ(list().currentLevelsGroup, 1);
    app_.Tap(CentreOf(screen_.prevGroupButton->rectTransform()));
    // The second tap finds the slider already at 0 and must leave it there.
    app_.Tap(CentreOf(screen_.prevGroupButton->rectTransform()));
    EXPECT_EQ(screen_.slider->value(), 0.0f);
    EXPECT_EQ(list().currentLevelsGroup, 0);

    screen_.slider->SetValue(127.0f);
    // At the top of the range a further step changes neither the slider nor the group.
    screen_.sliderController->SlideUp();
    EXPECT_EQ(screen_.slider->value(), 127.0f);
    EXPECT_EQ(list().currentLevelsGroup, 127);
}

TEST_F(LevelSelectionTest, DraggingTheSliderPagesThroughTheGroups) {
    Build();
    // Corners 0 and 1 are the left and right ends of the lower edge; corner 2 is the upper right,
    // so corners 0 and 2 together give the middle height.
    const auto track = screen_.slider->rectTransform()->GetWorldCorners();
    const float y = (track[0].y + track[2].y) * 0.5f;
    // Just inside the right end: the exact edge is at the mercy of rounding once scaled.
    app_.Tap({track[1].x - 0.25f, y});
    EXPECT_EQ(screen_.slider->value(), 127.0f);
    EXPECT_EQ(list().ButtonAt(0, 0)->levelNumber, 3049);
    // Half of the 0 to 127 range is 63.5, which lies between two groups.
    app_.Tap({track[0].x + (track[1].x - track[0].x) * 0.5f, y});
    EXPECT_EQ(list().currentLevelsGroup, 64);  // 63.5 rounds to a whole group
}

TEST_F(LevelSelectionTest, OnlyAnOpenButtonTakesATap) {
    Build();
    int clicks = 0;
    screen_.onLevelButtonClick->AddListener([&clicks] { ++clicks; });
    // With nothing saved, level 5 is locked and level 4 open, so the two taps differ only in the
    // lock.
    app_.Tap(CentreOf(ButtonOf(5)->button->rectTransform()));
    EXPECT_EQ(clicks, 0);
    app_.Tap(CentreOf(ButtonOf(4)->button->rectTransform()));
    EXPECT_EQ(clicks, 1);
}

TEST_F(LevelSelectionTest, ADestroyedButtonIsMadeAgain) {
    Build();
    LevelButton* b = list().ButtonAt(1, 2);
    engine().Destroy(b->thisGameObject);
    // After this frame the place in the grid reads as empty rather than as a pointer to a
    // destroyed button.
    app_.Step();
    EXPECT_EQ(list().ButtonAt(1, 2), nullptr);
    list().CreateButtons(1);
    ASSERT_NE(list().ButtonAt(1, 2), nullptr);
    // Row 1 and column 2 is the seventh place in the grid, 1 * 4 + 2 + 1, and group 1 begins after
    // the first 24 levels.
    EXPECT_EQ(list().ButtonAt(1, 2)->levelNumber, 24 + 7);
    EXPECT_EQ(list().ButtonAt(1, 2)->transform()->localPosition(),
              (Vector3{480.0f, -240.0f, 0.0f}));
}

}  // namespace
}  // namespace aq::test
