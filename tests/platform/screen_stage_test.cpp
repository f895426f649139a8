// The phone-shaped stage: phones, portrait tablets and other windows up to 3:4 are their own
// stage; wider windows play in a centred 9:16 stage at their full height, which is all the
// game's screen reads.

#include <gtest/gtest.h>

#include "platform/engine/screen.hpp"

namespace aq {
namespace {

TEST(ScreenStage, TallWindowsAreTheirOwnStageAndWideOnesGetACentredPhone) {
    struct Case {
        int width;
        int height;
        PixelRect stage;
    };
    const Case cases[] = {
        {540, 1080, {0, 0, 540, 1080}},     // a phone: unchanged
        {1080, 2400, {0, 0, 1080, 2400}},   // a taller phone: unchanged
        {1080, 1920, {0, 0, 1080, 1920}},   // exactly 9:16: unchanged
        {800, 1280, {0, 0, 800, 1280}},     // a tablet of 10:16: unchanged
        {1536, 2048, {0, 0, 1536, 2048}},   // exactly 3:4, a portrait tablet: unchanged
        {769, 1024, {96, 0, 576, 1024}},    // one pixel wider than 3:4
        {1600, 900, {547, 0, 506, 900}},    // landscape
        {1280, 720, {437, 0, 405, 720}},    // landscape, exact 9:16 at 720
        {1000, 1000, {218, 0, 563, 1000}},  // square
        {2400, 1080, {896, 0, 608, 1080}},  // a phone turned on its side
        {0, 0, {0, 0, 0, 0}},               // no window yet
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << "x" << c.height);
        const PixelRect s = PhoneStageFor(c.width, c.height);
        EXPECT_FLOAT_EQ(s.x, c.stage.x);
        EXPECT_FLOAT_EQ(s.y, c.stage.y);
        EXPECT_FLOAT_EQ(s.width, c.stage.width);
        EXPECT_FLOAT_EQ(s.height, c.stage.height);
    }
}

class ScreenStageTest : public ::testing::Test {
  protected:
    void TearDown() override {
        screen_.SetPhoneStage(false);
        screen_.SetSize(540, 1080);
    }
    Screen& screen_ = Screen::Instance();
};

TEST_F(ScreenStageTest, TheGameReadsTheStageAndWindowPointsMapOntoIt) {
    screen_.SetPhoneStage(true);
    screen_.SetSize(1600, 900);
    EXPECT_EQ(screen_.width(), 506);
    EXPECT_EQ(screen_.height(), 900);
    EXPECT_EQ(screen_.window().width, 1600);
    EXPECT_TRUE(screen_.staged());
    EXPECT_FLOAT_EQ(screen_.safeArea().width, 506.0f);
    EXPECT_FLOAT_EQ(screen_.StageX(547.0f + 10.0f), 10.0f);
    EXPECT_TRUE(screen_.OnStage(800.0f, 450.0f));
    EXPECT_FALSE(screen_.OnStage(100.0f, 450.0f));   // the left margin
    EXPECT_FALSE(screen_.OnStage(1053.0f, 450.0f));  // the first pixel of the right margin
}

TEST_F(ScreenStageTest, WithoutAPhoneStageTheWindowIsTheScreen) {
    screen_.SetSize(1600, 900);
    EXPECT_EQ(screen_.width(), 1600);
    EXPECT_FALSE(screen_.staged());
    EXPECT_FLOAT_EQ(screen_.stage().x, 0.0f);
    EXPECT_TRUE(screen_.OnStage(100.0f, 450.0f));
}

TEST_F(ScreenStageTest, APortraitTabletIsPlayedWhole) {
    screen_.SetPhoneStage(true);
    screen_.SetSize(1536, 2048);
    EXPECT_EQ(screen_.width(), 1536);
    EXPECT_EQ(screen_.height(), 2048);
    EXPECT_FALSE(screen_.staged());
}

TEST_F(ScreenStageTest, TurningTheStageOnKeepsTheSafeAreasInsets) {
    screen_.SetSize(1600, 900);
    screen_.SetSafeArea({0.0f, 40.0f, 1600.0f, 800.0f});  // 40 below, 60 above
    screen_.SetPhoneStage(true);
    const PixelRect safe = screen_.safeArea();
    EXPECT_FLOAT_EQ(safe.x, 0.0f);
    EXPECT_FLOAT_EQ(safe.y, 40.0f);
    EXPECT_FLOAT_EQ(safe.width, 506.0f);
    EXPECT_FLOAT_EQ(safe.height, 800.0f);
}

}  // namespace
}  // namespace aq
