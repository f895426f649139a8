// The assembly hands over a scene with every part in place, and the check that says so
// names what is missing.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "scene_fixture.hpp"

namespace aq::test {
namespace {

using ScenePartsTest = SceneTest;

TEST_F(ScenePartsTest, TheBuiltSceneHasEveryPart) {
    EXPECT_EQ(MissingParts(scene_), std::vector<std::string>{});
}

TEST_F(ScenePartsTest, EachMissingPartIsNamed) {
    const std::vector<std::string> none = MissingParts(GameScene{});
    for (const char* part : {"mainCamera", "selection.onLevelButtonClick", "bottomBar.nextButton",
                             "hintOffer.watchDisabler", "rewardedVideo", "keyboard"}) {
        EXPECT_NE(std::find(none.begin(), none.end(), part), none.end()) << part;
    }
    GameScene scene = scene_;
    scene.complete.nextLevelButton = nullptr;
    scene.selection.onLevelButtonClick.reset();
    EXPECT_EQ(MissingParts(scene), (std::vector<std::string>{"selection.onLevelButtonClick",
                                                             "complete.nextLevelButton"}));
}

}  // namespace
}  // namespace aq::test
