// The how-to-play card through the real scene: over the first level a new player starts, once;
// dismissed by a tap, which the store keeps; and from the menu whenever asked.

#include <gtest/gtest.h>

#include <string>

#include "game/game_scene.hpp"
#include "persistence/localizator.hpp"
#include "platform/engine/input.hpp"
#include "platform/ui/text.hpp"
#include "scene_fixture.hpp"
#include "screens/how_to_play_card.hpp"

namespace aq::test {
namespace {

class HowToPlayTest : public SceneTest {
  protected:
    void SetUp() override {
        SceneTest::SetUp();
        // A fresh store: the fixture's reader of the card is forgotten.
        prefs_.Erase(HowToPlayCard::kSeenKey);
    }
    bool Shown() { return scene_.howToPlay->root->activeInHierarchy(); }
    void Play(int number) {
        Tap(LevelButtonFor(number)->button);
        app_.Step();
    }
};

TEST_F(HowToPlayTest, ShowsOverTheFirstLevelOnceAndATapAnywhereDismissesIt) {
    EXPECT_FALSE(Shown()) << "not over level selection";
    Play(1);
    ASSERT_TRUE(Shown());
    // It stands in front of the field.
    PipeBehaviour* tile = Tile(level().createLevel()->startPos);
    ASSERT_NE(tile, nullptr);
    const Vector2 at = scene_.pipeCamera->WorldToScreenPoint(tile->thisTransform->position()).xy();
    EXPECT_EQ(app_.engine().HitTest(at).tap, nullptr);

    app_.Tap(at);
    app_.Step();
    EXPECT_FALSE(Shown());
    EXPECT_EQ(prefs_.GetInt(HowToPlayCard::kSeenKey), 1);
    EXPECT_EQ(level().moves.turns(), 0) << "the dismissing tap turned nothing";

    level().RestartLevel();
    app_.Step();
    EXPECT_FALSE(Shown());
}

TEST_F(HowToPlayTest, NeverShowsAgainOnALaterLaunchAndOpensFromTheMenu) {
    prefs_.SetInt(HowToPlayCard::kSeenKey, 1);
    Play(1);
    EXPECT_FALSE(Shown());

    Tap(scene_.topBar.menuButton);
    Tap(scene_.menuPanel.howToPlayButton);
    EXPECT_FALSE(scene_.menuPanel.root->activeInHierarchy());
    ASSERT_TRUE(Shown());
    Key(Key::Escape);
    EXPECT_FALSE(Shown());
}

// Tap and hold for a finger, click and right-click for a mouse: the pointer last pressed with,
// followed while the card shows.
TEST_F(HowToPlayTest, TheCardIsWordedForThePointerLastPressedWith) {
    const std::string touch = Localizator::GetText("how_to_play_touch");
    const std::string mouse = Localizator::GetText("how_to_play_mouse");
    ASSERT_NE(touch, mouse);
    ASSERT_NE(touch.find("hold"), std::string::npos);
    ASSERT_NE(mouse.find("right-click"), std::string::npos);
    const Text* text = scene_.howToPlay->text;
    ASSERT_NE(text, nullptr);

    app_.SetPointerKind(PointerKind::Touch);
    Play(1);
    ASSERT_TRUE(Shown());
    EXPECT_EQ(text->text, touch);
    EXPECT_NE(app_.lastFrame().FindText(touch), nullptr) << "drawn";

    // A mouse button goes down on the card: the wording follows before the release dismisses.
    app_.SetPointerKind(PointerKind::Mouse);
    const Vector2 middle{270.0f, 540.0f};
    app_.PointerDown(middle);
    app_.Step();
    EXPECT_EQ(text->text, mouse);
    EXPECT_NE(app_.lastFrame().FindText(mouse), nullptr) << "drawn";
    app_.PointerUp(middle);
    app_.Step();
    EXPECT_FALSE(Shown());

    // Opened from the menu by a finger, worded for it again.
    app_.SetPointerKind(PointerKind::Touch);
    Tap(scene_.topBar.menuButton);
    Tap(scene_.menuPanel.howToPlayButton);
    ASSERT_TRUE(Shown());
    EXPECT_EQ(text->text, touch);
}

}  // namespace
}  // namespace aq::test
