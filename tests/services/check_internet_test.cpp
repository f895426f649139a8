/*
 * Tests the object that shows a notice and locks a button while the device is offline. The fixture
 * sets the network state, then either advances the game clock to reach the periodic check or calls
 * the check directly. Both ways must leave notice and button in opposite states.
 */
#include "services/check_internet.hpp"

#include <gtest/gtest.h>

#include "platform/ui/button.hpp"
#include "services_fixture.hpp"

namespace aq {
namespace {

class CheckInternetTest : public ServicesFixture {
  protected:
    // The notice starts hidden and the button usable, as the scene lays them out.
    CheckInternetTest() {
        notice_ = engine().CreateObject("no internet");
        notice_->SetActive(false);
        button_ = engine().CreateObject("watch")->AddComponent<Button>();
    }

    CheckInternet* Show() {
        return Make<CheckInternet>([this](CheckInternet& c, GameObject&) {
            c.noInternet = notice_;
            c.button = button_;
        });
    }

    void ExpectOnline(bool online) {
        EXPECT_EQ(notice_->activeSelf(), !online);
        EXPECT_EQ(button_->enabled(), online);
        EXPECT_EQ(button_->interactable, online);
        EXPECT_EQ(button_->IsUsable(), online);
    }

    GameObject* notice_ = nullptr;
    Button* button_ = nullptr;
};

TEST_F(CheckInternetTest, FollowsTheConnectionWithinASecond) {
    SetOnline(false);
    Show();
    app().Advance(0.95f);
    // Nothing is checked during the first second.
    ExpectOnline(true);
    app().Advance(0.1f);
    ExpectOnline(false);

    SetOnline(true);
    // The clock now stands at 1.90 s, short of the second check, so the old answer still shows
    // although the connection is back. The next 0.1 s reaches it.
    app().Advance(0.85f);
    ExpectOnline(false);
    app().Advance(0.1f);
    ExpectOnline(true);

    SetOnline(false);
    app().Advance(1.0f);
    ExpectOnline(false);
}

TEST_F(CheckInternetTest, ChecksOnlyWhileShownAndWaitsAFreshSecondWhenShownAgain) {
    CheckInternet* check = Show();
    app().Advance(1.5f);
    ExpectOnline(true);

    check->gameObject()->SetActive(false);
    SetOnline(false);
    app().Advance(3.0f);
    ExpectOnline(true);

    check->gameObject()->SetActive(true);
    // 0.9 s after being shown again. A timer that had kept the half second left over from the
    // first 1.5 s would have fired by now.
    app().Advance(0.9f);
    ExpectOnline(true);
    app().Advance(0.15f);
    ExpectOnline(false);
}

TEST_F(CheckInternetTest, TheCheckAnswersWhetherTheDeviceIsOnline) {
    CheckInternet* check = Show();
    SetOnline(false);
    // No time passes between the call and the expectations: the check updates the notice and the
    // button itself before it returns.
    EXPECT_FALSE(check->_CheckInternetConnection());
    ExpectOnline(false);
    SetOnline(true);
    EXPECT_TRUE(check->_CheckInternetConnection());
    ExpectOnline(true);
}

}  // namespace
}  // namespace aq
