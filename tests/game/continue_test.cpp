// Continue on level selection starts the furthest open level, whatever group is shown.

#include <gtest/gtest.h>

#include "persistence/saver_loader.hpp"
#include "scene_fixture.hpp"
#include "screens/level_button.hpp"

namespace aq::test {
namespace {

class ContinueTest : public SceneTest {};

TEST_F(ContinueTest, StartsTheLevelAfterTheLastCompletedOne) {
    for (int n = 1; n <= 40; ++n) {
        SaverLoader::SetStarsCount(n, 1);
    }
    Tap(scene_.selection.continueButton);
    EXPECT_EQ(LevelManager::currentLevelNumber, 41);
    EXPECT_FALSE(scene_.selection.root->activeSelf());
    EXPECT_TRUE(scene_.gameScreen->activeInHierarchy());
}

TEST(FurthestOpenLevel, FollowsTheRecords) {
    MemoryPreferenceStore prefs;
    SetPlayerPrefs(&prefs);
    EXPECT_EQ(LevelButton::FurthestOpenLevel(3048), 4) << "a fresh installation";
    SaverLoader::SetStarsCount(1, 1);
    EXPECT_EQ(LevelButton::FurthestOpenLevel(3048), 4);
    SaverLoader::SetStarsCount(9, 0);  // a record opens the level after it
    EXPECT_EQ(LevelButton::FurthestOpenLevel(3048), 10);
    SaverLoader::SetStarsCount(3048, 1);
    EXPECT_EQ(LevelButton::FurthestOpenLevel(3048), 3048) << "never past the last level";
    EXPECT_EQ(LevelButton::FurthestOpenLevel(2), 2);
    SetPlayerPrefs(nullptr);
}

}  // namespace
}  // namespace aq::test
