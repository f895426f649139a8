/*
 * Tests the privacy window across several starts of the game. The window stays active on each
 * start until either answer is in the preference store. Restart() ends the scene but keeps that
 * store, so the tests build the window again after it and look at whether it is still active.
 */
#include "services/privacy_policy.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "services_fixture.hpp"

namespace aq {
namespace {

class PrivacyPolicyTest : public ServicesFixture {
  protected:
    PrivacyPolicy* MakeWindow() {
        return Make<PrivacyPolicy>([](PrivacyPolicy& p, GameObject&) {
            p.privacyPolicyUrl = "https://game.example/privacy";
            p.mediatorPrivacyUrl = "https://ads.example/privacy";
        });
    }
};

TEST_F(PrivacyPolicyTest, GreetsEveryStartUntilAnAnswerIsStored) {
    const struct {
        const char* answer;
        void (PrivacyPolicy::*click)();
        const char* stored;
    } cases[] = {
        {"agree", &PrivacyPolicy::AgreeClick, "True"},
        {"disagree", &PrivacyPolicy::DisagreeClick, "False"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.answer);
        // Without this the second case would find the first one's answer and its window would
        // start hidden.
        prefs_.Clear();
        Restart();
        EXPECT_TRUE(MakeWindow()->gameObject()->activeSelf());

        // Unanswered, it comes back on the next start.
        Restart();
        // The window built before the restart went away with its scene, so a new one is needed to
        // click on.
        PrivacyPolicy* window = MakeWindow();
        ASSERT_TRUE(window->gameObject()->activeSelf());
        (window->*c.click)();
        app().Step();
        // The answer alone closes nothing; the scene binds that.
        EXPECT_TRUE(window->gameObject()->activeSelf());
        EXPECT_EQ(prefs_.GetString(PrivacyPolicy::kAnswerKey), c.stored);

        Restart();
        // A refusal counts as an answer too: either stored value keeps the window hidden.
        EXPECT_FALSE(MakeWindow()->gameObject()->activeSelf());
    }
}

TEST_F(PrivacyPolicyTest, OpensBothPolicyDocuments) {
    PrivacyPolicy* window = MakeWindow();
    window->PrivacyClick();
    window->MediatorPrivacyClick();
    EXPECT_EQ(urls(), (std::vector<std::string>{"https://game.example/privacy",
                                                "https://ads.example/privacy"}));
    EXPECT_TRUE(analytics_.events().empty());
}

}  // namespace
}  // namespace aq
