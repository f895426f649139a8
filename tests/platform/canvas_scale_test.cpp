// The interface scale: width-led on phones, height-led on windows wider than the reference.

#include <gtest/gtest.h>

#include "platform/engine/canvas.hpp"

namespace aq {
namespace {

TEST(CanvasScale, FollowsTheWidthOnPhonesAndTheHeightOnWideWindows) {
    struct Case {
        int width;
        int height;
        Vector2 reference;
        float scale;
    };
    const Case cases[] = {
        {540, 1080, {1080, 1920}, 0.5f},           // a tall phone: the width
        {1080, 2400, {1080, 1920}, 1.0f},          // taller still: the width
        {1080, 1920, {1080, 1920}, 1.0f},          // the reference shape itself
        {1600, 900, {1080, 1920}, 900.0f / 1920},  // landscape: the height
        {1536, 2048, {1080, 1920}, 2048.0f / 1920},
        {1600, 900, {1080, 0}, 1600.0f / 1080},  // no reference height: the width alone
        {0, 900, {1080, 1920}, 1.0f},
        {540, 1080, {0, 1920}, 1.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << "x" << c.height);
        EXPECT_FLOAT_EQ(CanvasScaleFor(c.width, c.height, c.reference), c.scale);
    }
}

}  // namespace
}  // namespace aq
