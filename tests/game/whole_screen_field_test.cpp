// Phones of every size and portrait tablets play on the whole screen, whatever its height: the
// field, the cameras and the world follow from the screen itself at 100 pixels a world unit.
// Only a window wider than 3:4 plays in a stage, with its world drawn smaller.
//
// The expected sizes are worked out by hand from the layout's rule, not read from the game:
// the field camera shows W + 0.5 cells across sw pixels, so one pixel is (W + 0.5) / sw cells;
// the band above the field is the background's 4.4 units at 100 pixels each (440 px); the
// bottom menu is 220 interface units at the canvas scale k = min(sw / 1080, sh / 1920). Rows
// R = (W + 0.5) * (sh - 440 - 220 k) / sw, and H = R cut to a whole odd number below it.

#include <gtest/gtest.h>

#include <string>

#include "platform/engine/camera.hpp"
#include "platform/engine/screen.hpp"
#include "platform/render/sprite_renderer.hpp"
#include "scene_fixture.hpp"
#include "scenery/external_world_creator.hpp"
#include "scenery/ground.hpp"
#include "scenery/road.hpp"

namespace aq::test {
namespace {

struct Screenful {
    int width;
    int height;
    // Rows at levels 91 (7 columns), 251 (11), 361 and 400 (13 each).
    int rows[4];
};

constexpr int kLevels[4] = {91, 251, 361, 400};
constexpr int kColumns[4] = {7, 11, 13, 13};

class WholeScreenFieldTest : public SceneTest, public ::testing::WithParamInterface<Screenful> {
  protected:
    WholeScreenFieldTest() : SceneTest(GetParam().width, GetParam().height) {}
};

TEST_P(WholeScreenFieldTest, EveryLevelWidthGetsTheRowsOfTheWholeScreen) {
    const Screenful s = GetParam();
    // No stage: the game reads the whole window.
    EXPECT_EQ(Screen::Instance().width(), s.width);
    EXPECT_EQ(Screen::Instance().height(), s.height);
    EXPECT_FALSE(Screen::Instance().staged());
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE("level " + std::to_string(kLevels[i]));
        level().StartLevel(kLevels[i]);
        app_.Step();
        EXPECT_EQ(level().levelFieldSize().x, kColumns[i]);
        EXPECT_EQ(level().levelFieldSize().y, s.rows[i]);
    }
}

// R for each case, as worked out: 360 x 640: 2.64, 4.05, 4.75; 480 x 854: 4.94, 7.58, 8.89;
// 540 x 960: 5.69, 8.73, 10.25; 720 x 1280: 7.22, 11.07, 13.00; 800 x 1280: 6.50, 9.97,
// 11.70; 1536 x 2048: 6.71, 10.28, 12.07; 1080 x 2400: 12.08, 18.53, 21.75.
INSTANTIATE_TEST_SUITE_P(
    Screens, WholeScreenFieldTest,
    ::testing::Values(Screenful{360, 640, {1, 3, 3, 3}}, Screenful{480, 854, {3, 7, 7, 7}},
                      Screenful{540, 960, {5, 7, 9, 9}}, Screenful{720, 1280, {7, 11, 13, 13}},
                      Screenful{800, 1280, {5, 9, 11, 11}}, Screenful{1536, 2048, {5, 9, 11, 11}},
                      Screenful{1080, 2400, {11, 17, 21, 21}}),
    [](const auto& info) {
        return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
    });

class LowPhoneWorldTest : public SceneTest {
  protected:
    LowPhoneWorldTest() : SceneTest(540, 960) {}
};

// The world of a 540 x 960 phone at 100 pixels a unit: the view 9.6 units high, the road six
// units beyond either edge of the 5.4 across, the ground the screen's width and what the
// background's 4.4 leave of the height.
TEST_F(LowPhoneWorldTest, TheWorldIsLaidOutAtAHundredPixelsAUnit) {
    level().StartLevel(251);
    app_.Step();
    EXPECT_FLOAT_EQ(scene_.worldCamera->orthographicSize, 4.8f);
    const ExternalWorldCreator& world = *scene_.externalWorld;
    ASSERT_NE(world.road, nullptr);
    EXPECT_FLOAT_EQ(world.road->roadSprite->size.x, 17.4f);
    ASSERT_NE(world.ground, nullptr);
    EXPECT_NEAR(world.ground->groundSprite->size.x, 5.4f, 1e-5f);
    EXPECT_NEAR(world.ground->groundSprite->size.y, 5.2f, 1e-5f);
}

class LandscapeStageWorldTest : public SceneTest {
  protected:
    LandscapeStageWorldTest() : SceneTest(1280, 720) {}
};

// A landscape window plays in a 405 x 720 stage, whose world is drawn at 100 * 720 / 1080
// pixels a unit: the view is 10.8 units high, the road six units beyond the 6.075 across.
TEST_F(LandscapeStageWorldTest, TheStagesWorldIsDrawnSmaller) {
    ASSERT_TRUE(Screen::Instance().staged());
    EXPECT_EQ(Screen::Instance().width(), 405);
    EXPECT_FLOAT_EQ(scene_.worldCamera->orthographicSize, 5.4f);
    ASSERT_NE(scene_.externalWorld->road, nullptr);
    EXPECT_NEAR(scene_.externalWorld->road->roadSprite->size.x, 18.075f, 1e-4f);
}

}  // namespace
}  // namespace aq::test
