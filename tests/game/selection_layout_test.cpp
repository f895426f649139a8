// The level-selection screen at every screen shape from 9:21 to 16:9, and after a resize: no
// two of its controls or captions overlap, and all of them lie inside the screen.

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "game/game_scene.hpp"
#include "platform/engine/screen.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/slider.hpp"
#include "platform/ui/text.hpp"
#include "scene_fixture.hpp"
#include "screens/level_button.hpp"
#include "screens/levels_list.hpp"

namespace aq::test {
namespace {

// The test runs once for each Shape: the constructor passes the first size to SceneTest, SetUp
// builds the scene at that size, and the test body applies the second size if there is one. Boxes
// then collects the rectangles, which are checked against the screen and against each other. World
// corners of the interface are used directly as screen pixels. A case such as {540, 1080, 1200,
// 700} turns a portrait layout into a landscape one and so checks that nothing stays at its old
// place.
struct Shape {
    int width;
    int height;
    // Resized to this after the first frames (0: not resized).
    int resizedWidth = 0;
    int resizedHeight = 0;
};

struct Box {
    std::string name;
    Rect rect;
};

class SelectionLayoutTest : public SceneTest, public ::testing::WithParamInterface<Shape> {
  protected:
    SelectionLayoutTest() : SceneTest(GetParam().width, GetParam().height) {}

    // Every shown button, slider and label of the screen; a label on a button goes with it.
    std::vector<Box> Boxes() {
        std::vector<Box> boxes;
        const Transform* root = scene_.selection.root->transform();
        for (GameObject* object : app_.engine().Objects()) {
            const bool control = object->GetComponent<Button>() || object->GetComponent<Slider>();
            // A label with empty text draws nothing, so it cannot collide with its neighbours.
            const bool label =
                object->GetComponent<Text>() && !object->GetComponent<Text>()->text.empty();
            if ((!control && !label) || !object->activeInHierarchy() ||
                !object->transform()->IsChildOf(root)) {
                continue;
            }
            bool onButton = false;
            // The walk starts at the parent, so a button does not count as lying on itself. Labels
            // inside a slider are not left out and get a box of their own.
            for (const Transform* p = object->transform()->parent(); p; p = p->parent()) {
                onButton = onButton || p->gameObject()->GetComponent<Button>();
            }
            if (onButton) {
                continue;
            }
            // Corners 0 and 2 are opposite, with the smaller coordinates in 0, so their difference
            // is the size.
            const auto c = object->transform()->rectTransform()->GetWorldCorners();
            boxes.push_back(
                {object->name(), Rect{c[0].x, c[0].y, c[2].x - c[0].x, c[2].y - c[0].y}});
        }
        return boxes;
    }
};

TEST_P(SelectionLayoutTest, NothingOverlapsAndEverythingIsOnScreen) {
    const Shape shape = GetParam();
    if (shape.resizedWidth > 0) {
        app_.SetScreenSize(shape.resizedWidth, shape.resizedHeight);
        app_.Step();
        app_.Step();
    }
    ASSERT_TRUE(scene_.selection.root->activeInHierarchy());
    const std::vector<Box> boxes = Boxes();
    // A lower bound on the number of boxes, since the loops below would pass on an empty list.
    ASSERT_GE(boxes.size(), 24u + 10u);
    const auto width = static_cast<float>(Screen::Instance().width());
    const auto height = static_cast<float>(Screen::Instance().height());
    // Edges may run into each other by half a pixel. If one box ends at 100, a neighbour starting
    // at 99.6 is still apart, but one at 99.4 overlaps.
    constexpr float kSlack = 0.5f;
    for (std::size_t i = 0; i < boxes.size(); ++i) {
        const Rect& a = boxes[i].rect;
        EXPECT_TRUE(a.x >= -kSlack && a.y >= -kSlack && a.x + a.width <= width + kSlack &&
                    a.y + a.height <= height + kSlack)
            << boxes[i].name << " leaves the screen";
        // Starting at i + 1 compares each pair once and no box with itself.
        for (std::size_t j = i + 1; j < boxes.size(); ++j) {
            const Rect& b = boxes[j].rect;
            const bool apart = a.x + a.width <= b.x + kSlack || b.x + b.width <= a.x + kSlack ||
                               a.y + a.height <= b.y + kSlack || b.y + b.height <= a.y + kSlack;
            EXPECT_TRUE(apart) << boxes[i].name << " overlaps " << boxes[j].name;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Shapes, SelectionLayoutTest,
                         ::testing::Values(Shape{1080, 2520}, Shape{540, 1080}, Shape{1080, 2400},
                                           Shape{1080, 1920}, Shape{800, 1280}, Shape{1536, 2048},
                                           Shape{768, 1024}, Shape{1000, 1000}, Shape{1600, 900},
                                           Shape{1920, 1080}, Shape{540, 1080, 1200, 700},
                                           Shape{1600, 900, 540, 1080},
                                           Shape{1536, 2048, 540, 1080}));

struct Columns {
    int width;
    int height;
    int columns;
};

class SelectionWidthTest : public SceneTest, public ::testing::WithParamInterface<Columns> {
  protected:
    SelectionWidthTest() : SceneTest(GetParam().width, GetParam().height) {}
};

// A portrait tablet's grid takes more columns rather than margins; a phone's keeps its four.
TEST_P(SelectionWidthTest, TheGridUsesTheWidth) {
    const int columns = GetParam().columns;
    EXPECT_EQ(LevelsList::width, columns);
    EXPECT_EQ(LevelsList::height, 6);
    // The buttons of the first row span most of the screen, centred.
    const auto first = LevelButtonFor(1)->button->rectTransform()->GetWorldCorners();
    const auto last = LevelButtonFor(columns)->button->rectTransform()->GetWorldCorners();
    const float left = first[0].x;
    const float right = last[2].x;
    const auto width = static_cast<float>(Screen::Instance().width());
    EXPECT_GE(right - left, 0.7f * width);
    EXPECT_NEAR(left, width - right, 2.0f);
}

INSTANTIATE_TEST_SUITE_P(Shapes, SelectionWidthTest,
                         ::testing::Values(Columns{540, 1080, 4}, Columns{1080, 2400, 4},
                                           Columns{800, 1280, 5}, Columns{1536, 2048, 6}),
                         [](const auto& info) {
                             return std::to_string(info.param.width) + "x" +
                                    std::to_string(info.param.height);
                         });

struct Size {
    int width;
    int height;
};

struct Resize {
    Size fresh;  // the fixture starts here, then goes to `other` and back
    Size other;
    int otherColumns;  // a start's there (SelectionWidthTest)
};

class SelectionResizeTest : public SceneTest, public ::testing::WithParamInterface<Resize> {
  protected:
    SelectionResizeTest() : SceneTest(GetParam().fresh.width, GetParam().fresh.height) {}

    // The grid as the player sees it: its columns and rows, and where its corner buttons are.
    struct Grid {
        int columns;
        int rows;
        float maxGroup;
        std::vector<Vector3> corners;
    };
    Grid Measure() {
        Grid g{LevelsList::width, LevelsList::height, scene_.selection.slider->maxValue(), {}};
        const LevelsList& list = *scene_.selection.levelsList;
        for (const auto& [r, c] :
             {std::pair{0, 0}, std::pair{0, g.columns - 1}, std::pair{g.rows - 1, g.columns - 1}}) {
            const LevelButton* b = list.ButtonAt(r, c);
            EXPECT_NE(b, nullptr) << "row " << r << ", column " << c;
            if (b) {
                const auto w = b->button->rectTransform()->GetWorldCorners();
                g.corners.insert(g.corners.end(), {w[0], w[2]});
            }
        }
        return g;
    }
    void ExpectSame(const Grid& a, const Grid& b) {
        EXPECT_EQ(a.columns, b.columns);
        EXPECT_EQ(a.rows, b.rows);
        EXPECT_EQ(a.maxGroup, b.maxGroup);
        ASSERT_EQ(a.corners.size(), b.corners.size());
        for (std::size_t i = 0; i < a.corners.size(); ++i) {
            EXPECT_NEAR(a.corners[i].x, b.corners[i].x, 0.5f) << "corner " << i;
            EXPECT_NEAR(a.corners[i].y, b.corners[i].y, 0.5f) << "corner " << i;
        }
    }
    // The buttons shown hold `level`, and the slider stands on their group.
    void ExpectShows(int level) {
        ASSERT_NE(LevelButtonFor(level), nullptr) << "level " << level << " is not shown";
        EXPECT_EQ(static_cast<int>(scene_.selection.slider->value()),
                  scene_.selection.levelsList->currentLevelsGroup);
    }
};

// A resized window's level selection has the grid a start at the new size has: a phone window
// dragged to a tablet's shape gets the tablet's columns, and back; the group shown still holds
// the first level shown before. Also when the resize comes while a level is played.
TEST_P(SelectionResizeTest, TheGridAfterAResizeIsAFreshStartsAtThatSize) {
    const Resize sizes = GetParam();
    const Grid fresh = Measure();
    ASSERT_NO_FATAL_FAILURE(Tap(scene_.selection.nextGroupButton));
    ASSERT_NO_FATAL_FAILURE(Tap(scene_.selection.nextGroupButton));
    const int firstShown = 2 * fresh.columns * fresh.rows + 1;
    ASSERT_NE(LevelButtonFor(firstShown), nullptr);

    app_.SetScreenSize(sizes.other.width, sizes.other.height);
    app_.Step();
    app_.Step();
    ExpectShows(firstShown);
    const Grid other = Measure();
    EXPECT_EQ(other.columns, sizes.otherColumns);
    EXPECT_EQ(other.rows, 6);

    // Back, by way of a level in play: the selection is hidden while the window changes.
    scene_.selection.slider->SetValue(0.0f);
    app_.Step();
    StartUnsolved(1);
    app_.SetScreenSize(sizes.fresh.width, sizes.fresh.height);
    app_.Step();
    ShowLevelSelection(scene_);
    app_.Step();
    app_.Step();
    ExpectSame(Measure(), fresh);
    ExpectShows(1);
}

INSTANTIATE_TEST_SUITE_P(Shapes, SelectionResizeTest,
                         ::testing::Values(Resize{{540, 1080}, {1536, 2048}, 6},
                                           Resize{{1536, 2048}, {540, 1080}, 4},
                                           Resize{{800, 1280}, {1080, 2400}, 4}),
                         [](const auto& info) {
                             const Resize& r = info.param;
                             return std::to_string(r.fresh.width) + "x" +
                                    std::to_string(r.fresh.height) + "_via_" +
                                    std::to_string(r.other.width) + "x" +
                                    std::to_string(r.other.height);
                         });

}  // namespace
}  // namespace aq::test
