// Level 300 through the real scene at every window shape: phones and portrait tablets keep the
// fields of their whole screen, and windows wider than 3:4 play in the phone-shaped stage with
// a field of many rows, not one.

#include <gtest/gtest.h>

#include "platform/engine/screen.hpp"
#include "scene_fixture.hpp"

namespace aq::test {
namespace {

struct RowsShape {
    int width;
    int height;
    int fewestRows;
    int mostRows;
};

class StageRowsTest : public SceneTest, public ::testing::WithParamInterface<RowsShape> {
  protected:
    StageRowsTest() : SceneTest(GetParam().width, GetParam().height) {}
};

TEST_P(StageRowsTest, LevelThreeHundredHasRoomForItsRows) {
    const RowsShape s = GetParam();
    level().StartLevel(300);
    app_.Step();
    EXPECT_EQ(level().levelFieldSize().x, 11);
    EXPECT_GE(level().levelFieldSize().y, s.fewestRows);
    EXPECT_LE(level().levelFieldSize().y, s.mostRows);
    // The game's screen is never wider than a portrait tablet; in a stage, never wider than a
    // 9:16 phone.
    EXPECT_LE(Screen::Instance().width() * 4, Screen::Instance().height() * 3);
    if (Screen::Instance().staged()) {
        EXPECT_LE(Screen::Instance().width() * 16, Screen::Instance().height() * 9 + 16);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Shapes, StageRowsTest,
    ::testing::Values(RowsShape{540, 1080, 11, 11}, RowsShape{1080, 2400, 17, 17},
                      RowsShape{1536, 2048, 9, 9}, RowsShape{1600, 900, 7, 99},
                      RowsShape{1280, 720, 7, 99}, RowsShape{2400, 1080, 7, 99},
                      RowsShape{1000, 1000, 7, 99}),
    [](const auto& info) {
        return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
    });

}  // namespace
}  // namespace aq::test
