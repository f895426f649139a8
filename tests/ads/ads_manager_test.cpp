// The consent flow and the ad start-up. The consent manager answers on its worker thread, so
// these tests cross threads (run them under ThreadSanitizer too).

#include "ads/ads_manager.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ad_test_timeline.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/main_thread_dispatcher.hpp"

namespace aq {
namespace {

constexpr const char* kFreeKey = "free-key-5a17";

// The settings the start-up applies, in order, then the start itself.
std::vector<std::string> StartupCalls(const std::string& initialize) {
    return {
        "ads DisableNetwork(facebook)",
        "ads DisableNetwork(mopub)",
        "ads SetTesting(true)",
        "ads SetLogLevel(none)",
        "ads SetUserGender(other)",
        "ads DisableLocationPermissionCheck()",
        "ads SetTriggerOnLoadedOnPrecache(3, true)",
        "ads SetSmartBanners(true)",
        "ads SetBannerAnimation(false)",
        "ads SetTabletBanners(false)",
        "ads SetBannerBackground(false)",
        "ads SetChildDirectedTreatment(false)",
        "ads MuteVideosIfCallsMuted(true)",
        "ads SetSharedAdsInstanceAcrossActivities(true)",
        "ads SetAutoCache(3, false)",
        "ads SetAutoCache(128, false)",
        "ads SetUseSafeArea(true)",
        "ads " + initialize,
    };
}

std::vector<std::string> Join(std::vector<std::string> a, const std::vector<std::string>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// The consent manager and the ad service outlive the engine, as in the game.
class ConsentFlow {
  public:
    explicit ConsentFlow(ConsentLocalManager::Settings consentSettings)
        : consent(WithoutDelay(std::move(consentSettings))), ads(LocalAds()) {
        MainThreadDispatcher::Instance().Clear();
        ConsentManager::SetShared(&consent);
        AdService::SetShared(&ads);
        timeline.Watch(consent);
        timeline.Watch(ads);
        manager = engine->Instantiate<AdsManager>([](Engine& e) {
            GameObject* o = e.CreateObject("Ads");
            auto* m = o->AddComponent<AdsManager>();
            m->androidFreeKey = kFreeKey;
            m->androidProKey = "pro-key";
            return o;
        });
    }
    ~ConsentFlow() {
        engine.reset();
        MainThreadDispatcher::Instance().Clear();
    }

    // Runs the first frame (the flow starts) and waits for every answer.
    void Run() {
        engine->Tick(1.0f / 60.0f);
        Settle();
    }
    void Settle() {
        consent.WaitIdle();
        ads.WaitIdle();
        consent.WaitIdle();
    }

    ConsentLocalManager consent;
    AdLocalService ads;
    AdTestTimeline timeline;
    std::unique_ptr<Engine> engine = std::make_unique<Engine>();
    AdsManager* manager = nullptr;

  private:
    static ConsentLocalManager::Settings WithoutDelay(ConsentLocalManager::Settings s) {
        s.delaySeconds = 0.0;
        return s;
    }
    static AdLocalService::Settings LocalAds() {
        AdLocalService::Settings s;
        s.delaySeconds = 0.0;
        s.seed = 7;
        return s;
    }
};

const std::vector<std::string> kUpToFormLoaded = {
    "consent RequestConsentInfoUpdate()",
    "consent BuildForm()",
    "consent LoadForm()",
    "log ConsentFormLoaded",
};

TEST(AdsManagerThreadsTest, FormNotNeededStartsAdsWithTheUpdatedConsent) {
    ConsentLocalManager::Settings s;
    s.shouldShowAnswers = {ConsentShouldShow::False, ConsentShouldShow::False};
    ConsentFlow flow(s);
    EXPECT_EQ(flow.manager->appKey, kFreeKey);
    flow.Run();

    const auto expected = Join(Join(kUpToFormLoaded,
                                    {
                                        "consent ShouldShowConsentDialog() -> FALSE",
                                        "log shouldShowConsentDialog: FALSE",
                                        "consent ShouldShowConsentDialog() -> FALSE",
                                    }),
                               StartupCalls("Initialize(135, consent UNKNOWN)"));
    EXPECT_EQ(flow.timeline.entries(), expected);
    EXPECT_FALSE(flow.consent.dialogShowing());
    auto init = flow.ads.lastInitialization();
    ASSERT_TRUE(init);
    EXPECT_EQ(init->appKey, kFreeKey);
    EXPECT_EQ(init->adTypes, 135);
    ASSERT_TRUE(init->consent);
    EXPECT_EQ(*init->consent, Consent(ConsentStatus::Unknown, ConsentZone::Gdpr));
    EXPECT_EQ(flow.consent.lastAppKey(), kFreeKey);
}

TEST(AdsManagerThreadsTest, FormNeededStartsAdsOnlyAfterItClosed) {
    ConsentFlow flow({});  // no answer yet: the manager asks for the dialog
    flow.Run();
    EXPECT_EQ(flow.timeline.entries(),
              Join(kUpToFormLoaded, {
                                        "consent ShouldShowConsentDialog() -> TRUE",
                                        "log shouldShowConsentDialog: TRUE",
                                        "consent ShouldShowConsentDialog() -> TRUE",
                                        "consent ShowAsDialog()",
                                        "log ConsentFormOpened",
                                    }));
    ASSERT_TRUE(flow.consent.dialogShowing());
    EXPECT_FALSE(flow.ads.lastInitialization());

    flow.timeline.Clear();
    flow.consent.Agree();
    flow.Settle();
    auto expected =
        Join({"consent Agree()"}, StartupCalls("Initialize(135, consent PERSONALIZED)"));
    expected.push_back("log ConsentFormClosed");
    EXPECT_EQ(flow.timeline.entries(), expected);
    EXPECT_FALSE(flow.consent.dialogShowing());
    auto init = flow.ads.lastInitialization();
    ASSERT_TRUE(init && init->consent);
    EXPECT_EQ(init->consent->status(), ConsentStatus::Personalized);
    EXPECT_EQ(init->appKey, kFreeKey);
}

TEST(AdsManagerThreadsTest, DecliningStartsAdsWithTheDeclinedConsent) {
    ConsentFlow flow({});
    std::vector<bool> answers;
    flow.consent.answered.AddListener([&](bool agreed) { answers.push_back(agreed); });
    flow.Run();
    flow.consent.Decline();
    flow.Settle();
    EXPECT_EQ(answers, std::vector<bool>{false});
    auto init = flow.ads.lastInitialization();
    ASSERT_TRUE(init && init->consent);
    EXPECT_EQ(init->consent->status(), ConsentStatus::NonPersonalized);
}

TEST(AdsManagerThreadsTest, FailedUpdateStartsAdsAtOnceWithThePlainFlag) {
    ConsentLocalManager::Settings s;
    s.updateError = "consent server unreachable";
    ConsentFlow flow(s);
    flow.Run();
    EXPECT_EQ(flow.timeline.entries(),
              Join({"consent RequestConsentInfoUpdate()"}, StartupCalls("Initialize(135, true)")));
    auto init = flow.ads.lastInitialization();
    ASSERT_TRUE(init);
    EXPECT_FALSE(init->consent);
    EXPECT_TRUE(init->hasConsent);
}

TEST(AdsManagerThreadsTest, FailedFormLeavesTheRunWithoutAds) {
    ConsentLocalManager::Settings s;
    s.formError = "form page missing";
    ConsentFlow flow(s);
    flow.Run();
    for (int i = 0; i < 5; ++i) {
        flow.engine->Tick(0.5f);
    }
    flow.Settle();
    EXPECT_EQ(flow.timeline.entries(), (std::vector<std::string>{
                                           "consent RequestConsentInfoUpdate()",
                                           "consent BuildForm()",
                                           "consent LoadForm()",
                                           "log ConsentFormError form page missing",
                                       }));
    EXPECT_TRUE(flow.ads.calls().empty());
}

struct ShouldShowCase {
    ConsentShouldShow first;
    ConsentShouldShow second;
    const char* logged;
    bool dialog;
};

TEST(AdsManagerThreadsTest, LogShowsTheFirstAnswerAndTheSecondDecides) {
    const ShouldShowCase cases[] = {
        {ConsentShouldShow::Unknown, ConsentShouldShow::True, "shouldShowConsentDialog: UNKNOWN",
         true},
        {ConsentShouldShow::True, ConsentShouldShow::False, "shouldShowConsentDialog: TRUE", false},
        {ConsentShouldShow::False, ConsentShouldShow::Unknown, "shouldShowConsentDialog: FALSE",
         false},
    };
    for (const ShouldShowCase& c : cases) {
        ConsentLocalManager::Settings s;
        s.shouldShowAnswers = {c.first, c.second};
        ConsentFlow flow(s);
        flow.Run();
        const auto entries = flow.timeline.entries();
        std::vector<std::string> logs;
        for (const std::string& e : entries) {
            if (e.rfind("log shouldShow", 0) == 0) {
                logs.push_back(e.substr(4));
            }
        }
        EXPECT_EQ(logs, std::vector<std::string>{c.logged});
        EXPECT_EQ(flow.consent.dialogShowing(), c.dialog) << c.logged;
        EXPECT_EQ(flow.ads.lastInitialization().has_value(), !c.dialog) << c.logged;
    }
}

TEST(AdsManagerThreadsTest, KeysNeverReachTheLog) {
    ConsentFlow flow({});
    flow.Run();
    flow.consent.Agree();
    flow.Settle();
    for (const std::string& e : flow.timeline.entries()) {
        EXPECT_EQ(e.find(kFreeKey), std::string::npos) << e;
    }
}

TEST(AdsManagerThreadsTest, DestroyAsksOnlyForTheBannersToGo) {
    ConsentLocalManager::Settings s;
    s.shouldShowAnswers = {ConsentShouldShow::False, ConsentShouldShow::False};
    ConsentFlow flow(s);
    flow.Run();
    flow.ads.ClearCalls();
    flow.engine->Destroy(flow.manager->gameObject());
    flow.engine->Tick(1.0f / 60.0f);
    EXPECT_EQ(flow.ads.calls(), std::vector<std::string>{"Destroy(4)"});
}

// Quitting while the consent manager still has an answer on its way must not reach the
// destroyed manager.
TEST(AdsManagerThreadsTest, DestroyedManagerHearsNoLateAnswer) {
    ConsentLocalManager::Settings s;
    s.delaySeconds = 0.05;
    ConsentLocalManager consent(s);
    ConsentManager::SetShared(&consent);
    AdLocalService ads;
    AdService::SetShared(&ads);
    {
        Engine engine;
        GameObject* o = engine.CreateObject("Ads");
        o->AddComponent<AdsManager>();
        engine.Tick(1.0f / 60.0f);  // the request is on its way
        engine.Destroy(o);
        engine.Tick(1.0f / 60.0f);
    }
    consent.WaitIdle();
    EXPECT_EQ(consent.calls(), std::vector<std::string>{"RequestConsentInfoUpdate()"});
    EXPECT_EQ(ads.calls(), std::vector<std::string>{"Destroy(4)"});
}

TEST(AdsManagerTest, ShowingTheFormBeforeItExistsOnlyLogs) {
    ConsentLocalManager consent;
    AdLocalService ads;
    ConsentManager::SetShared(&consent);
    AdService::SetShared(&ads);
    RecordingLogSink log;
    Engine engine;
    auto* m = engine.CreateObject("Ads")->AddComponent<AdsManager>();
    m->ShowFormAsDialog();
    m->ShowFormAsActivity();
    EXPECT_EQ(log.lines(), (std::vector<std::string>{"showForm - false", "showForm - false"}));
    EXPECT_TRUE(consent.calls().empty());
}

}  // namespace
}  // namespace aq
