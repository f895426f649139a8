// The level-selection screen at every screen shape from 9:21 to 16:9, and after a resize: no
// two of its controls or captions overlap, and all of them lie inside the screen.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/screen.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/slider.hpp"
#include "platform/ui/text.hpp"
#include "scene_fixture.hpp"
#include "screens/levels_list.hpp"

namespace aq::test {
namespace {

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
            const bool label =
                object->GetComponent<Text>() && !object->GetComponent<Text>()->text.empty();
            if ((!control && !label) || !object->activeInHierarchy() ||
                !object->transform()->IsChildOf(root)) {
                continue;
            }
            bool onButton = false;
            for (const Transform* p = object->transform()->parent(); p; p = p->parent()) {
                onButton = onButton || p->gameObject()->GetComponent<Button>();
            }
            if (onButton) {
                continue;
            }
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
    ASSERT_GE(boxes.size(), 24u + 10u);
    const auto width = static_cast<float>(Screen::Instance().width());
    const auto height = static_cast<float>(Screen::Instance().height());
    constexpr float kSlack = 0.5f;
    for (std::size_t i = 0; i < boxes.size(); ++i) {
        const Rect& a = boxes[i].rect;
        EXPECT_TRUE(a.x >= -kSlack && a.y >= -kSlack && a.x + a.width <= width + kSlack &&
                    a.y + a.height <= height + kSlack)
            << boxes[i].name << " leaves the screen";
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

}  // namespace
}  // namespace aq::test
