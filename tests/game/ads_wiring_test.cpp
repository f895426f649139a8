// The ads in the real scene: hints bought with a rewarded video, the watch button's gate, the
// banner during play only, the interstitial's chance when a completed level is left, and the
// local set-up's options and scene data.

#include <gtest/gtest.h>

#include <stdexcept>

#include "ads/ad_interstitial.hpp"
#include "game/ads_wiring.hpp"
#include "game/scene_config.hpp"
#include "game/scene_data_error.hpp"
#include "platform/engine/game_object.hpp"
#include "platform/ui/text.hpp"
#include "play/question_button.hpp"
#include "wired_scene_fixture.hpp"

namespace aq {
namespace {

using testing_wired::kVideoSeconds;
using testing_wired::WiredScene;

// The parameters expected with an analytics event sent from level 500.
const AnalyticsParams kLevel500{{"Уровень", "500"}};

// A big field, so four hints never solve it.
constexpr int32_t kLevel = 500;

// Taps the hint button until no hints are left. The ASSERT macros only leave this helper, so
// callers wrap it in ASSERT_NO_FATAL_FAILURE to stop as well.
void SpendAllHints(WiredScene& w) {
    // The limit of 10 makes a button that uses up no hint fail the check below instead of looping
    // forever.
    for (int i = 0; i < 10 && w.level().questions() > 0; ++i) {
        ASSERT_NO_FATAL_FAILURE(w.TapButton(w.scene.topBar.hintButton));
        w.app().Advance(0.3f);
    }
    ASSERT_EQ(w.level().questions(), 0);
    // A level completed by the hints would take the tests that follow down another path.
    ASSERT_FALSE(w.level().levelComplete);
}

// A small level, completed with hints.
void SolveWithHints(WiredScene& w) {
    // Calls the level directly and not through the button. 20 hints are a bound and not a promise,
    // so callers check levelComplete themselves.
    w.level().SetQuestions(20);
    for (int i = 0; i < 20 && !w.level().levelComplete; ++i) {
        w.level().Question();
    }
}

// Follows one reward through the whole chain: the hint button at zero opens the offer, the offer
// starts the video, and its end raises the count, the label, the stored preference and one
// analytics event.
TEST(AdsWiring, VideoWatchedToItsEndFromTheOfferGivesThreeHints) {
    MemoryPreferenceStore prefs;
    WiredScene w(prefs);
    w.PlayLevel(kLevel);
    ASSERT_NO_FATAL_FAILURE(SpendAllHints(w));
    EXPECT_EQ(w.scene.topBar.hintCountLabel->text, "+");
    EXPECT_TRUE(w.Called("Cache(128)")) << "a video is cached when the hints run out";

    ASSERT_NO_FATAL_FAILURE(w.TapButton(w.scene.topBar.hintButton));
    ASSERT_TRUE(w.scene.hintOffer.root->activeInHierarchy());
    ASSERT_NO_FATAL_FAILURE(w.TapButton(w.scene.hintOffer.watchButton));
    EXPECT_FALSE(w.scene.hintOffer.root->activeInHierarchy());
    ASSERT_TRUE(w.ads->display().rewardedVideoShowing);

    // Half of the video passes first and then a full length more, 1.5 times its duration in all,
    // so the end is surely passed on the second step.
    w.app().Advance(kVideoSeconds * 0.5f);
    w.Settle();
    EXPECT_EQ(w.level().questions(), 0) << "no reward before the end";
    w.app().Advance(kVideoSeconds);
    w.Settle();
    EXPECT_FALSE(w.ads->display().rewardedVideoShowing);
    EXPECT_EQ(w.level().questions(), 3);
    EXPECT_EQ(w.scene.topBar.hintCountLabel->text, "3");
    // The stored count is checked as well as the one in memory, so the bought hints are known to
    // outlast the session.
    EXPECT_EQ(prefs.GetInt("QuestionsCount"), 3);
    const auto rewards = w.Events("Подсказка за рекламу");
    // Exactly one event: a reward reported twice would fail here.
    ASSERT_EQ(rewards.size(), 1u);
    EXPECT_EQ(rewards[0].params, kLevel500);
}

// Takes the same way to the video as the test above but breaks it off, and expects no hints and no
// event.
TEST(AdsWiring, SkippedVideoGivesNothingAndTheNextOneIsCached) {
    MemoryPreferenceStore prefs;
    WiredScene w(prefs);
    w.PlayLevel(kLevel);
    ASSERT_NO_FATAL_FAILURE(SpendAllHints(w));
    ASSERT_NO_FATAL_FAILURE(w.TapButton(w.scene.topBar.hintButton));
    ASSERT_NO_FATAL_FAILURE(w.TapButton(w.scene.hintOffer.watchButton));
    // Running out of hints already asked for a video; without clearing, that earlier Cache(128)
    // would satisfy the check below.
    w.ads->ClearCalls();
    w.ads->SkipRewardedVideo();
    w.Settle();
    EXPECT_EQ(w.level().questions(), 0);
    EXPECT_TRUE(w.Events("Подсказка за рекламу").empty());
    EXPECT_TRUE(w.Called("Cache(128)"));
    EXPECT_TRUE(w.scene.questionButton->adLoaded()) << "the next video has loaded";
}

// The watch button is usable only while online and with a video loaded; the connection guard
// checks once a second, the gate every frame after it.
TEST(AdsWiring, WatchButtonNeedsTheConnectionAndALoadedVideo) {
    // Each of the four combinations gets a new scene and store, so no state carries over from one
    // row to the next.
    struct Row {
        bool online;
        bool loaded;
    };
    for (const Row row : {Row{true, true}, Row{true, false}, Row{false, true}, Row{false, false}}) {
        SCOPED_TRACE(testing::Message() << "online " << row.online << ", loaded " << row.loaded);
        MemoryPreferenceStore prefs;
        WiredScene w(prefs);
        w.PlayLevel(kLevel);
        // Set before the panel opens, so the guard's first check already sees this state.
        w.app().app().SetInternetReachability(
            row.online ? NetworkReachability::ReachableViaLocalAreaNetwork
                       : NetworkReachability::NotReachable);
        // Show and Hide on the question button set the loaded state directly, without a real video
        // request.
        if (row.loaded) {
            w.scene.questionButton->Show();
        } else {
            w.scene.questionButton->Hide();
        }
        w.scene.hintOffer.root->SetActive(true);
        // The guard's first check comes a second after the panel opens.
        w.app().Advance(1.05f);
        // Looks at about 1.05, 1.55 and 2.05 s after opening, so the result has to hold between
        // the guard's checks and past its second one.
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(w.scene.hintOffer.watchButton->IsUsable(), row.online && row.loaded);
            w.app().Advance(0.5f);
        }
        if (row.online && !row.loaded) {
            w.scene.questionButton->Show();
            // One frame is enough, because the gate does not wait for the guard's next check.
            w.app().Step();
            EXPECT_TRUE(w.scene.hintOffer.watchButton->IsUsable()) << "a video has loaded";
        }
    }
}

// Follows the banner from level selection into a level and back, together with the top bar that
// moves to make room for it.
TEST(AdsWiring, BannerShowsDuringPlayOnlyMakesRoomAndReportsTaps) {
    MemoryPreferenceStore prefs;
    WiredScene w(prefs);
    // The bar's position without a banner, measured before play so that the test does not depend
    // on the layout's numbers.
    const float rest = w.scene.topBar.rect->anchoredPosition().y;
    EXPECT_FALSE(w.ads->display().bannerVisible) << "not on level selection";

    w.PlayLevel(1);
    w.Settle();
    EXPECT_TRUE(w.Called("Show(16)"));
    ASSERT_TRUE(w.ads->display().bannerVisible);
    // Lower y is further down; the margin of 1 keeps rounding from passing as a move.
    EXPECT_LT(w.scene.topBar.rect->anchoredPosition().y, rest - 1.0f);
    ASSERT_NO_FATAL_FAILURE(w.TapButton(w.app().engine().Find("Strip")->GetComponent<Button>()));
    const auto taps = w.Events("Щелчок по рекламе");
    ASSERT_EQ(taps.size(), 1u);
    // The event names both the level and the kind of ad, so a tap counted for another ad type
    // would not match.
    EXPECT_EQ(taps[0].params, (AnalyticsParams{{"Уровень", "1"}, {"Тип", "Баннер"}}));

    ShowLevelSelection(w.scene);
    w.Settle();
    EXPECT_FALSE(w.ads->display().bannerVisible);
    // The bar has to return to where it started, not just move up again.
    EXPECT_FLOAT_EQ(w.scene.topBar.rect->anchoredPosition().y, rest);
}

// Leaves two levels with the draw set to succeed, first unfinished and then completed; only the
// second may ask for an interstitial.
TEST(AdsWiring, LeavingACompletedLevelTakesTheInterstitialsChance) {
    MemoryPreferenceStore prefs;
    WiredScene w(prefs);
    w.PlayLevel(1);
    // A drawn value of 0 is within any chance: the next leave asks for an interstitial.
    AdInterstitial::_random = 0.0f;
    // Starting level 2 leaves level 1, which is the unfinished case.
    w.level().StartLevel(2);
    w.Settle();
    EXPECT_FALSE(w.Called("Cache(3)")) << "level 1 was not completed";

    // Works on level 2, which was started above.
    SolveWithHints(w);
    ASSERT_TRUE(w.level().levelComplete);
    ShowLevelSelection(w.scene);
    w.Settle();
    EXPECT_TRUE(w.Called("Cache(3)"));
    // The draw is a static member and outlasts this test, so it is moved away from the 0 forced
    // above.
    AdInterstitial::_random = 1.0f;
}

// Taps twice soon after the interstitial appears and once later, and expects only the last to
// count as a click.
TEST(AdsWiring, ATapAsTheInterstitialComesUpIsNoAdClick) {
    MemoryPreferenceStore prefs;
    WiredScene w(prefs);
    w.PlayLevel(1);
    AdInterstitial::_random = 0.0f;
    SolveWithHints(w);
    ASSERT_TRUE(w.level().levelComplete);
    // Loaded in advance, so leaving the level can show the interstitial at once instead of only
    // requesting it.
    w.ads->Cache(AdTypeCode::Interstitial);
    w.Settle();
    ShowLevelSelection(w.scene);
    w.Settle(1);
    AdInterstitial::_random = 1.0f;
    // The taps below would prove nothing if no interstitial were up.
    ASSERT_TRUE(w.ads->display().interstitialShowing);

    // Taps meant for what lay beneath, within the first 0.6 s.
    const Vector2 middle{540.0f, 1080.0f};
    w.app().Tap(middle);
    w.Settle();
    w.app().Advance(0.4f);
    w.app().Tap(middle);
    w.Settle();
    EXPECT_TRUE(w.Events("Щелчок по рекламе").empty());
    // The early taps must not close it either.
    EXPECT_TRUE(w.ads->display().interstitialShowing);

    // With the 0.4 s above, at least 0.7 s have passed since it came up, which is beyond the 0.6 s
    // limit.
    w.app().Advance(0.3f);
    w.app().Tap(middle);
    w.Settle();
    // A count of one also shows that the early taps were dropped and not merely reported late.
    EXPECT_EQ(w.Events("Щелчок по рекламе").size(), 1u);
}

// Counts registrations over the whole start of the scene, so a second listener replacing the first
// would be noticed.
TEST(AdsWiring, RewardedVideoIsTheOnlyOneRegistered) {
    MemoryPreferenceStore prefs;
    WiredScene w(prefs);
    int registrations = 0;
    for (const std::string& call : w.ads->calls()) {
        // The comparison adds 1 for a match and 0 otherwise.
        registrations += call == "SetRewardedVideoCallbacks(listener)";
    }
    EXPECT_EQ(registrations, 1);
}

TEST(AdsWiring, StartsTheServiceWithTheSceneKeyAfterConsent) {
    MemoryPreferenceStore prefs;
    // Without a stored answer the scene opens the consent dialog, and the ad service must not
    // start before it is answered.
    WiredScene w(prefs, std::nullopt);
    EXPECT_FALSE(w.ads->initialized()) << "the consent dialog is waiting";
    ASSERT_NE(w.consent->presentation(), ConsentLocalManager::Presentation::None);
    w.consent->Agree();
    w.Settle();
    ASSERT_TRUE(w.ads->initialized());
    // The key is compared with the scene data as loaded, so changing it there does not break the
    // test.
    EXPECT_EQ(w.ads->lastInitialization()->appKey, LoadAdsConfig().androidFreeKey);
    EXPECT_EQ(w.ads->lastInitialization()->adTypes, 135);
}

// Builds the ad set-up twice on one preference store, as two runs of the game would; the answer
// can reach the second only through the store.
TEST(AdsWiring, ConsentAnswerIsKeptForTheNextRun) {
    MemoryPreferenceStore prefs;
    // Made the global preferences, because LocalAdSetup is given no store of its own.
    SetPlayerPrefs(&prefs);
    {
        LocalAdSetup setup(LoadAdsConfig());
        EXPECT_EQ(AdService::Shared(), &setup.service());
        EXPECT_FALSE(setup.consent().answer().has_value());
        // Raises the event that follows a refusal, without showing the dialog.
        setup.consent().answered.Invoke(false);
    }
    // The set-up has gone out of scope and must have withdrawn its service, or the shared pointer
    // would dangle.
    EXPECT_EQ(AdService::Shared(), nullptr);
    EXPECT_EQ(prefs.GetString(kConsentAnswerKey), "False");
    {
        LocalAdSetup setup(LoadAdsConfig());
        // A stored refusal has to come back as false, not as no answer, which would ask the player
        // again.
        EXPECT_EQ(setup.consent().answer(), std::optional<bool>(false));
    }
    // The global pointer must not outlive the local store it refers to.
    SetPlayerPrefs(nullptr);
}

// TakeAdsFillOption both returns the rate and removes the option from its argument list, so each
// row also states what has to be left. Both spellings are covered, with a space and with an equals
// sign, as are the two ends of the range.
TEST(AdsWiring, AdsFillOption) {
    struct Row {
        std::vector<std::string> args;
        std::optional<float> fill;
        std::vector<std::string> rest;
    };
    const std::vector<Row> rows = {
        {{"--size", "540x1080"}, std::nullopt, {"--size", "540x1080"}},
        {{"--ads-fill", "0.25", "--verbose"}, 0.25f, {"--verbose"}},
        {{"--ads-fill=0"}, 0.0f, {}},
        {{"--ads-fill", "1"}, 1.0f, {}},
    };
    // Each row is copied because the call changes its arguments.
    for (Row row : rows) {
        EXPECT_EQ(TakeAdsFillOption(row.args), row.fill);
        EXPECT_EQ(row.args, row.rest);
    }
    // A missing value, numbers outside 0 to 1, a word, trailing characters and nan must all be
    // refused; nan needs care because every ordering comparison with it is false.
    for (std::vector<std::string> bad :
         std::vector<std::vector<std::string>>{{"--ads-fill"},
                                               {"--ads-fill", "1.5"},
                                               {"--ads-fill", "-0.1"},
                                               {"--ads-fill", "half"},
                                               {"--ads-fill", "0.5x"},
                                               {"--ads-fill=nan"}}) {
        EXPECT_THROW(TakeAdsFillOption(bad), std::invalid_argument) << bad.back();
    }
}

// Compares whole messages, so the file, the path to the key and the expected form are all fixed by
// the test.
TEST(AdsWiring, SceneDataErrorsNameTheKey) {
    // Left without its closing brace on purpose, so that a row can append one more key before
    // closing the object.
    const std::string good =
        R"({"androidFreeKey":"a","androidProKey":"b","iosFreeKey":"c","iosProKey":"d",)"
        R"("testing":true,"interstitialPercent":0.5)";
    struct Row {
        std::string json;
        std::string message;
    };
    // The interstitialPercent row repeats a key that good already sets to 0.5 and expects the
    // complaint about 2, so the later value has to win. The row with only androidFreeKey shows
    // that the first missing key is the one named.
    const std::vector<Row> rows = {
        {R"({"field":{}})", "assets/scene.json: ads: expected a value (the key is missing)"},
        {R"({"ads":{"androidFreeKey":"a"}})",
         "assets/scene.json: ads.androidProKey: expected a value (the key is missing)"},
        {R"({"ads":)" + good + R"(,"interstitialPercent":2}})",
         "assets/scene.json: ads.interstitialPercent: expected a number from 0 to 1"},
        {R"({"ads":)" + good + R"(,"logging":"loud"}})",
         "assets/scene.json: ads.logging: expected \"none\", \"debug\" or \"verbose\""},
        {R"({"ads":)" + good + R"(,"local":{"fillRate":-1}}})",
         "assets/scene.json: ads.local.fillRate: expected a number from 0 to 1"},
        {R"({"ads":{"androidFreeKey":"a b"}})",
         "assets/scene.json: ads.androidFreeKey: expected a text of 1 to 200 characters without "
         "spaces"},
    };
    for (const Row& row : rows) {
        try {
            ParseAdsConfig(row.json, kSceneFileName);
            // Without this, input that is wrongly accepted would throw nothing and the row would
            // pass silently.
            ADD_FAILURE() << "accepted " << row.json;
        } catch (const SceneDataError& e) {
            EXPECT_EQ(std::string(e.what()), row.message);
        }
    }
    // The two braces close good unchanged, which shows that the rows fail because of what they add
    // and that logging and local may be left out.
    const AdsConfig c = ParseAdsConfig(R"({"ads":)" + good + "}}", kSceneFileName);
    EXPECT_EQ(c.androidFreeKey, "a");
    EXPECT_FLOAT_EQ(c.interstitialPercent, 0.5f);
}

}  // namespace
}  // namespace aq
