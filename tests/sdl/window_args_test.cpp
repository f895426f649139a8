// The safe area the window options make.

#include <gtest/gtest.h>

#include <stdexcept>

#include "platform/device/command_line.hpp"
#include "platform/sdl/sdl_accelerometer.hpp"
#include "platform/sdl/sdl_backend.hpp"

namespace aq {
namespace {

TEST(WindowArgs, Tilt) {
    const Tilt t = ParseTilt("1,0");
    EXPECT_EQ(t.x, 1.0f);
    EXPECT_EQ(t.y, 0.0f);
    EXPECT_EQ(ParseTilt("-0.5,-0.75").y, -0.75f);
    for (const char* bad : {"", "1", "1,", ",0", "1;0", "a,b", "5,0", "0,-4.5", "nan,0", "inf,0"}) {
        EXPECT_THROW(ParseTilt(bad), std::invalid_argument) << bad;
    }
}

TEST(WindowArgs, AnUprightAccelerometerReadsAsTheDownwardPull) {
    // SDL reads the reaction to gravity: +9.8 up the screen of a phone held upright.
    const float upright[3] = {0.0f, SDL_STANDARD_GRAVITY, 0.0f};
    EXPECT_EQ(AccelerationFromSensor(upright), Vector3(0.0f, -1.0f, 0.0f));
    const float leftEdgeDown[3] = {SDL_STANDARD_GRAVITY, 0.0f, 0.0f};
    EXPECT_FLOAT_EQ(AccelerationFromSensor(leftEdgeDown).x, -1.0f);
}

TEST(WindowArgs, SafeAreaIsTheWindowLessItsInsets) {
    const PixelRect whole = SafeAreaFor(540, 1080, 0, 0);
    EXPECT_EQ(whole.y, 0.0f);
    EXPECT_EQ(whole.height, 1080.0f);
    // Bottom-left origin: the bottom inset moves the area up.
    const PixelRect notched = SafeAreaFor(540, 1080, 80, 40);
    EXPECT_EQ(notched.x, 0.0f);
    EXPECT_EQ(notched.y, 40.0f);
    EXPECT_EQ(notched.width, 540.0f);
    EXPECT_EQ(notched.height, 960.0f);
    // Insets larger than the window leave an empty area, never a negative one.
    EXPECT_EQ(SafeAreaFor(540, 100, 80, 80).height, 0.0f);
}

}  // namespace
}  // namespace aq
