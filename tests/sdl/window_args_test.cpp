// The safe area the window options make.

#include <gtest/gtest.h>

#include "platform/sdl/sdl_backend.hpp"

namespace aq {
namespace {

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
