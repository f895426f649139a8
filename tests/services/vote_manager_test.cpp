/*
 * Plays series of app launches against VoteManager and checks when the rating window opens and
 * which counters end up in prefs_. A launch is a Load, which builds a hidden window and a new
 * manager and runs a frame, followed by an Unload that destroys both. Nothing but prefs_ carries
 * the counts from one launch to the next. Run repeats this and hands each opened window to a
 * callback that plays the user's answer.
 */
#include "services/vote_manager.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "services_fixture.hpp"

namespace aq {
namespace {

class VoteManagerTest : public ServicesFixture {
  protected:
    struct Screen {
        VoteManager* vote;
        GameObject* window;
    };

    // One load of the screen holding the prompt; its window starts hidden, as the scene has it.
    Screen Load(bool canShow = true) {
        GameObject* window = engine().CreateObject("rating window");
        window->SetActive(false);
        // The window is created first because this setup callback stores its pointer in the
        // manager. The canShow set here is the scene's own switch, separate from the answer stored
        // under kCanShowKey.
        VoteManager* vote = Make<VoteManager>([&](VoteManager& v, GameObject&) {
            v.canShow = canShow;
            v.startWindow = window;
        });
        // Tests look at the window and the counters only after this frame has run.
        app().Step();
        return {vote, window};
    }
    // Leaves prefs_ alone, so it acts like closing the app. The pointers in s must not be used
    // afterwards.
    void Unload(const Screen& s) {
        engine().Destroy(s.vote->gameObject());
        engine().Destroy(s.window);
        app().Step();
    }

    // Runs `launches` launches; when the window is open, `answer` is given. Returns the
    // launches (counted from 1) on which it opened.
    std::vector<int> Run(int launches, const std::function<void(const Screen&)>& answer) {
        std::vector<int> opened;
        for (int i = 1; i <= launches; ++i) {
            const Screen s = Load();
            if (s.window->activeSelf()) {
                opened.push_back(i);
                answer(s);
                // Every answer has to close the window itself; Run does not do it.
                EXPECT_FALSE(s.window->activeSelf()) << "launch " << i;
            }
            Unload(s);
        }
        return opened;
    }
};

// Stored counters may hold anything; counting on from the top must not overflow.
TEST_F(VoteManagerTest, CountersAtTheTopOfTheRangeStayThere) {
    prefs_.SetInt(VoteManager::kCycleCountKey, INT32_MAX);
    prefs_.SetInt(VoteManager::kCyclesKey, INT32_MAX);
    prefs_.SetInt(VoteManager::kShowLaterCycleCountKey, INT32_MAX);
    const Screen s = Load();
    // Read before ShowLater, because that call starts the launch count again from 0. Load
    // exercises this counter, while ShowLater exercises the other two.
    EXPECT_EQ(prefs_.GetInt(VoteManager::kCycleCountKey), INT32_MAX);
    s.vote->ShowLater(s.window);
    EXPECT_EQ(prefs_.GetInt(VoteManager::kCyclesKey), INT32_MAX);
    EXPECT_EQ(prefs_.GetInt(VoteManager::kShowLaterCycleCountKey), INT32_MAX);
    Unload(s);
}

TEST_F(VoteManagerTest, TheFirstLaunchStoresTheDefaultsAndKeepsTheWindowClosed) {
    const Screen s = Load();
    EXPECT_FALSE(s.window->activeSelf());
    // The default of -1 tells a missing key from a stored value. After one launch the wait is 5
    // and the count is already 1, while the two keys below are still unwritten because nobody has
    // answered.
    EXPECT_EQ(prefs_.GetInt(VoteManager::kCyclesKey, -1), 5);
    EXPECT_EQ(prefs_.GetInt(VoteManager::kCycleCountKey, -1), 1);
    EXPECT_FALSE(prefs_.HasKey(VoteManager::kCanShowKey));
    EXPECT_FALSE(prefs_.HasKey(VoteManager::kShowLaterCycleCountKey));
}

TEST_F(VoteManagerTest, WithoutAnAnswerItOpensFromTheFifthLaunchOn) {
    // Closing without an answer does not restart the count. It reaches 5, 6 and 7, each at or past
    // the wait of 5, so the window opens every time.
    const auto opened = Run(7, [](const Screen& s) { s.vote->CloseWindow(s.window); });
    EXPECT_EQ(opened, (std::vector<int>{5, 6, 7}));
}

TEST_F(VoteManagerTest, EachLaterWaitsTwoLaunchesLongerUntilTheFourth) {
    // Each answer restarts the count and adds 2 to the wait: 5, 5 + 7 = 12, 12 + 9 = 21, 21 + 11 =
    // 32. A further wait of 13 would end at launch 45, so 60 launches are enough to show that the
    // fourth answer is final.
    const auto opened = Run(60, [](const Screen& s) { s.vote->ShowLater(s.window); });
    // 5, then 7, 9 and 11 launches after each answer; never after the fourth.
    EXPECT_EQ(opened, (std::vector<int>{5, 12, 21, 32}));
    EXPECT_EQ(prefs_.GetInt(VoteManager::kShowLaterCycleCountKey), 4);
}

TEST_F(VoteManagerTest, LaterStoresTheNextWaitButKeepsThisLaunchsCycle) {
    // Four unanswered launches bring the count to 4, so the Load after the loop is the fifth and
    // opens the window.
    for (int i = 1; i < 5; ++i) {
        Unload(Load());
    }
    const Screen s = Load();
    ASSERT_TRUE(s.window->activeSelf());
    s.vote->ShowLater(s.window);
    // The manager in memory keeps the old wait of 5 while prefs_ already holds 7, which the next
    // launch reads.
    EXPECT_EQ(s.vote->cycle, 5);
    EXPECT_EQ(s.vote->cycleCount, 0);
    EXPECT_EQ(s.vote->showLaterCycleCount, 1);
    EXPECT_EQ(prefs_.GetInt(VoteManager::kCyclesKey), 7);
    EXPECT_EQ(prefs_.GetInt(VoteManager::kCycleCountKey, -1), 0);
    EXPECT_EQ(prefs_.GetInt(VoteManager::kShowLaterCycleCountKey), 1);
    EXPECT_TRUE(urls().empty());
}

TEST_F(VoteManagerTest, ALikeOrADislikeEndsThePromptForGood) {
    const struct {
        const char* answer;
        void (VoteManager::*call)(GameObject*);
        std::vector<std::string> opens;
    } cases[] = {
        {"like", &VoteManager::ILikeGame, {"market://details?id=org.example.pipes"}},
        {"dislike", &VoteManager::IDontLikeGame, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.answer);
        // Each row needs a fresh start: the 0 that the first row stores under kCanShowKey would
        // keep the window shut throughout the second.
        prefs_.Clear();
        app().urls().Clear();
        const auto opened = Run(30, [&](const Screen& s) { (s.vote->*c.call)(s.window); });
        EXPECT_EQ(opened, std::vector<int>{5});
        EXPECT_EQ(urls(), c.opens);
        EXPECT_TRUE(prefs_.HasKey(VoteManager::kCanShowKey));
        EXPECT_EQ(prefs_.GetInt(VoteManager::kCanShowKey, -1), 0);
        // Launches are still counted after the prompt has ended, and the answer does not restart
        // the count: 30 launches give 30.
        EXPECT_EQ(prefs_.GetInt(VoteManager::kCycleCountKey), 30);
    }
}

TEST_F(VoteManagerTest, NeverOpensUnlessTheSceneAllowsIt) {
    // Eight launches go well past the fifth, where the window would otherwise open.
    for (int i = 1; i <= 8; ++i) {
        const Screen s = Load(/*canShow=*/false);
        EXPECT_FALSE(s.window->activeSelf()) << "launch " << i;
        Unload(s);
    }
}

}  // namespace
}  // namespace aq
