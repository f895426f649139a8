// The assembly hands over a scene with every part in place, and the check that says so
// names what is missing and lists every field of every parts struct.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "game/scenery_wiring.hpp"
#include "scene_fixture.hpp"
#include "screens/screens_prefabs.hpp"

namespace aq::test {
namespace {

using ScenePartsTest = SceneTest;

// Comparing with an empty list, rather than testing for emptiness, makes a failure print the names
// of the missing parts.
TEST_F(ScenePartsTest, TheBuiltSceneHasEveryPart) {
    EXPECT_EQ(MissingParts(scene_), std::vector<std::string>{});
}

TEST_F(ScenePartsTest, EachMissingPartIsNamed) {
    // A default GameScene has nothing wired, so its list shows how names are formed: a part of a
    // nested struct carries the struct's name and a dot, a part of the scene itself stands alone.
    const std::vector<std::string> none = MissingParts(GameScene{});
    for (const char* part : {"mainCamera", "selection.onLevelButtonClick", "bottomBar.nextButton",
                             "hintOffer.watchDisabler", "rewardedVideo", "keyboard"}) {
        EXPECT_NE(std::find(none.begin(), none.end(), part), none.end()) << part;
    }
    // A copy, so that the fixture's own scene keeps its parts. The expected list is compared in
    // order, and selection comes before complete although it is cleared second.
    GameScene scene = scene_;
    scene.complete.nextLevelButton = nullptr;
    scene.selection.onLevelButtonClick.reset();
    EXPECT_EQ(MissingParts(scene), (std::vector<std::string>{"selection.onLevelButtonClick",
                                                             "complete.nextLevelButton"}));
}

// A field left off a struct's list would leave the scene check blind to it.
template <typename Parts>
void ExpectEveryFieldListed(const char* name) {
    // Compares the bytes of the listed fields with sizeof, which also counts any padding, so a
    // field left out of Parts() makes the two differ.
    EXPECT_EQ(ListedPartsSize(Parts{}), sizeof(Parts)) << name << " has a field its Parts() skips";
}

// The structs are named by hand, so a new parts struct is covered only once it has a line here.
TEST(PartListTest, EachPartsStructListsEveryField) {
    ExpectEveryFieldListed<LevelSelectionScreen>("LevelSelectionScreen");
    ExpectEveryFieldListed<TopBar>("TopBar");
    ExpectEveryFieldListed<BottomBar>("BottomBar");
    ExpectEveryFieldListed<LevelCompleteParts>("LevelCompleteParts");
    ExpectEveryFieldListed<MenuPanel>("MenuPanel");
    ExpectEveryFieldListed<HintOfferPanel>("HintOfferPanel");
    ExpectEveryFieldListed<SceneryWiring>("SceneryWiring");
    ExpectEveryFieldListed<GameScene>("GameScene");
}

TEST(PartListTest, AStructThatSkipsAFieldIsNoticed) {
    struct Skips {
        int* listed = nullptr;
        int* forgotten = nullptr;
        void Parts(PartWalk& walk) const { walk("listed", listed); }
    };
    // With 8-byte pointers the struct takes 16 bytes and its list accounts for 8. The next check
    // shows why size is compared at all: the walk never meets the second pointer, so its being
    // null goes unreported.
    EXPECT_NE(ListedPartsSize(Skips{}), sizeof(Skips));
    EXPECT_EQ(UnsetParts(Skips{}), std::vector<std::string>{"listed"});
}

TEST_F(ScenePartsTest, TheHowToPlayCardAndTheLateWiringsAreChecked) {
    GameScene scene = scene_;
    scene.howToPlay = nullptr;
    scene.menuPanel.howToPlayButton = nullptr;
    scene.scenery.resizeWatch = nullptr;
    scene.scenery.bunting = nullptr;  // a biome without bunting
    scene.saveNotice = nullptr;
    // Five pointers are cleared but four names are expected, because a scene without bunting is
    // valid. The order is that of the walk through the scene, not the order of clearing above.
    EXPECT_EQ(MissingParts(scene),
              (std::vector<std::string>{"menuPanel.howToPlayButton", "howToPlay",
                                        "scenery.resizeWatch", "saveNotice"}));
}

}  // namespace
}  // namespace aq::test
