/*
 * Drives the menu on a headless screen and checks what a player's actions leave behind. The tests
 * build a panel wired to one MenuManager, most of them tap its controls, and the result is read
 * back from the panel, the log, the preference store, the recorded links or the quit flag.
 * BuildPanel has to run before Tap, since it opens the panel and steps the app once.
 */
#include "screens/menu_manager.hpp"

#include <gtest/gtest.h>

#include <string>

#include "persistence/saver_loader.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/toggle.hpp"
#include "screens/screens_prefabs.hpp"
#include "screens_fixture.hpp"

namespace aq::test {
namespace {

class MenuManagerTest : public ScreensTest {
  protected:
    void SetUp() override {
        // The base goes first: it installs prefs_ as the player preferences and clears the event
        // channel before the manager is created.
        ScreensTest::SetUp();
        menu_ = engine().CreateObject("Menu")->AddComponent<MenuManager>();
        menu_->privacyPolicyUrl = "https://example.org/privacy?app=aqueduct&lang=en";
    }
    MenuPanel BuildPanel() {
        MenuPanel panel = BuildMenuPanel(engine(), Canvas(), MenuPanelConfig{}, menu_);
        menu_->OpenMenu(panel.root);
        app_.Step();
        return panel;
    }
    // Taps the pixel at the control's centre instead of calling a handler, so the result depends
    // on the panel's layout too.
    void Tap(const Selectable* control) { app_.Tap(CentreOf(control->rectTransform())); }

    MenuManager* menu_ = nullptr;
};

TEST_F(MenuManagerTest, PanelsOpenAndCloseWithALogLine) {
    MenuPanel panel = BuildPanel();
    EXPECT_TRUE(panel.root->activeInHierarchy());
    Tap(panel.resumeButton);
    EXPECT_FALSE(panel.root->activeSelf());
    EXPECT_TRUE(app_.log().Contains("close menu - MenuPanel"));

    // Nothing to close is no error.
    menu_->CloseMenu(nullptr);
    menu_->OpenMenu(nullptr);
}

TEST_F(MenuManagerTest, TheSoundToggleIsStoredUnderSounds) {
    MenuPanel panel = BuildPanel();
    EXPECT_TRUE(panel.soundToggle->isOn());  // fresh installation
    Tap(panel.soundToggle);
    EXPECT_EQ(prefs_.GetString(SaverLoader::kSoundsKey), "False");
    EXPECT_FALSE(SaverLoader::sounds());
    EXPECT_FALSE(prefs_.HasKey("Sound"));  // the sound effects' own switch is another key
    Tap(panel.soundToggle);
    EXPECT_EQ(prefs_.GetString(SaverLoader::kSoundsKey), "True");
}

TEST_F(MenuManagerTest, TheToggleStartsFromTheStoredState) {
    // Stored before BuildPanel, because the toggle is expected to show this value without a tap.
    prefs_.SetString(SaverLoader::kSoundsKey, "False");
    MenuPanel panel = BuildPanel();
    EXPECT_FALSE(panel.soundToggle->isOn());
}

TEST_F(MenuManagerTest, PrivacyOpensThePolicyAsOneLink) {
    MenuPanel panel = BuildPanel();
    Tap(panel.privacyButton);
    ASSERT_EQ(app_.urls().urls().size(), 1u);
    EXPECT_EQ(app_.urls().urls()[0], "https://example.org/privacy?app=aqueduct&lang=en");

    // With the address emptied, the direct call must add no link, so the count stays at the 1 left
    // by the tap.
    menu_->privacyPolicyUrl.clear();
    menu_->PrivacyPolicy();
    EXPECT_EQ(app_.urls().urls().size(), 1u);
}

TEST_F(MenuManagerTest, QuitAsksTheAppToEnd) {
    MenuPanel panel = BuildPanel();
    EXPECT_FALSE(app_.app().quitRequested());
    Tap(panel.quitButton);
    EXPECT_TRUE(app_.app().quitRequested());
}

}  // namespace
}  // namespace aq::test
