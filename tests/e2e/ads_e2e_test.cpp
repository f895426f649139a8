// Hints bought with a rewarded video in the real window: the last hint spent, the offer
// opened from the hint button, the video watched to the end of its countdown, and the hint
// label showing 3.

#include <gtest/gtest.h>

#include <string>

#include "game_runner.hpp"
#include "platform/store/sqlite_preference_store.hpp"
#include "services_e2e_report.hpp"

namespace aq::e2e {
namespace {

// The windows and dialogs between a new player and the levels, answered as they come; then the
// button that starts the furthest open level.
const std::vector<std::string> kAnswersThenContinue = {"Accept", "Agree", "Close", "Later",
                                                       "Continue"};

TEST(AdsE2e, RewardedVideoWatchedToTheEndGivesThreeHints) {
    const auto work = FreshDir("ads_rewarded");
    const auto data = work / "data";
    std::filesystem::create_directories(data);
    {
        // A returning player on level 119 with one hint left: a field big enough that one hint does
        // not solve it.
        auto opened = SqlitePreferenceStore::Open(data / SqlitePreferenceStore::kFileName);
        ASSERT_TRUE(opened.store) << opened.reason;
        for (int level = 1; level < 119; ++level) {
            opened.store->SetInt("StarsInLevelCount" + std::to_string(level), 1);
        }
        opened.store->SetInt("QuestionsCount", 1);
        // Who has answered the privacy window and the ad consent in an earlier run.
        opened.store->SetString("PrivacyPolicy", "True");
        opened.store->SetString("AdsConsent", "True");
    }
    const auto report = work / "report.jsonl";
    XSession x;
    std::string error;
    ASSERT_TRUE(x.Start(1400, 2500, &error)) << error;
    ASSERT_TRUE(x.StartGame(std::string(AQ_BINARY_DIR) + "/aqueduct",
                            {"--size", "540x1080", "--data-dir", data.string(), "--ads-fill", "1",
                             "--test-report", report.string()},
                            work / "stderr.txt"));
    std::size_t seen = 0;
    // Continue starts the furthest open level. The banner comes in at the top during play, and
    // the top bar with the hint button moves down to make room. Each control is clicked again
    // when the game did not take the click.
    const auto game = ClickThrough(
        x, report, seen,
        [](const Line& l) {
            return l.value("screen", "") == "game" && l.value("level", 0) == 119 &&
                   HasButton(l, "hint") && Reaches(l, "Strip");
        },
        // The banner loads on the ad service's own thread; a busy machine (or the sanitizer
        // run) can take a while.
        kAnswersThenContinue, 45.0, 3.0);
    ASSERT_TRUE(game) << "level 119 did not start with its banner";
    EXPECT_EQ(game->at("labels").value("hints", ""), "1");
    ASSERT_TRUE(ClickThrough(
        x, report, seen,
        [](const Line& l) {
            return l.value("screen", "") == "game" && l.at("labels").value("hints", "") == "+";
        },
        {"QuestionButton"}, 30.0, 3.0))
        << "the last hint was not used";
    // No hints: the offer.
    const auto offer = ClickThrough(
        x, report, seen,
        [](const Line& l) { return l.value("screen", "") == "hintOffer" && HasButton(l, "watch"); },
        {"QuestionButton"}, 30.0, 3.0);
    ASSERT_TRUE(offer) << "the offer panel did not open with a video ready";
    EXPECT_EQ(offer->at("labels").value("hints", ""), "+");
    XSession::Sleep(0.3);
    EXPECT_TRUE(x.Screenshot(work / "offer.png"));
    ASSERT_TRUE(ClickThrough(
        x, report, seen, [](const Line& l) { return Reaches(l, "Skip"); }, {"QuestionShopButton"},
        30.0, 3.0))
        << "no rewarded video";
    XSession::Sleep(1.0);
    EXPECT_TRUE(x.Screenshot(work / "video.png"));
    const auto after = WaitForLine(
        x, report, seen,
        [](const Line& l) { return !Reaches(l, "Skip") && l.value("screen", "") == "game"; }, {},
        30.0);
    ASSERT_TRUE(after) << "the video did not end";
    // The reward reaches the game a moment after the video's last frame; the label shows it,
    // and so does the next screen's report.
    const auto showsReward = [](const Line& l) {
        return l.value("screen", "") == "game" && l.at("labels").value("hints", "") == "3";
    };
    EXPECT_TRUE(showsReward(*after) || WaitForLine(x, report, seen, showsReward))
        << "the hint label does not show the reward";
    EXPECT_TRUE(x.Screenshot(work / "rewarded.png"));
    const auto [mx, my] = PointOf(*after, "buttons", "menu");
    ASSERT_TRUE(x.Click(mx, my));
    const auto menu = WaitForLine(
        x, report, seen, [](const Line& l) { return l.value("screen", "") == "menu"; }, {}, 20.0);
    ASSERT_TRUE(menu) << "the menu did not open";
    EXPECT_EQ(menu->at("labels").value("hints", ""), "3");
    x.StopGame();
}

}  // namespace
}  // namespace aq::e2e
