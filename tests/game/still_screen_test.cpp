// A still screen costs nothing: the whole scene, once settled, changes no picture and needs no
// frame until the next thing due; a tap makes it present again.

#include "scene_fixture.hpp"

namespace aq::test {
namespace {

class StillScreenTest : public SceneTest {};

TEST_F(StillScreenTest, TheLevelSelectionPresentsNothingUntilTapped) {
    app_.Advance(0.5f);
    const std::size_t settled = app_.presentedFrames();
    app_.Advance(2.0f);
    EXPECT_EQ(app_.presentedFrames(), settled) << "two seconds of a still screen";
    EXPECT_FALSE(app_.engine().NeedsFrame());
    EXPECT_GT(app_.engine().SecondsUntilDue(), 0.0);

    Tap(LevelButtonFor(1)->button);
    EXPECT_GT(app_.presentedFrames(), settled) << "the level screen replaces the selection";
}

}  // namespace
}  // namespace aq::test
