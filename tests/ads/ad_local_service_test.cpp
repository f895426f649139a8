// The local ad service and consent manager: what the game's flows rely on them for.

#include "platform/sim/ad_local_service.hpp"

#include <gtest/gtest.h>

#include <mutex>
#include <string>
#include <vector>

#include "platform/services/ad_listeners.hpp"
#include "platform/services/consent_form.hpp"
#include "platform/services/consent_listeners.hpp"
#include "platform/sim/consent_local_manager.hpp"
#include "recording_ad_listener.hpp"

namespace aq {
namespace {

using Heard = RecordingAdListener;

AdLocalService::Settings Quick(double delay = 0.0, float fill = 1.0f) {
    AdLocalService::Settings s;
    s.delaySeconds = delay;
    s.fillRate = fill;
    s.seed = 3;
    return s;
}

void Listen(AdLocalService& ads, Heard& heard) {
    ads.SetBannerCallbacks(&heard);
    ads.SetInterstitialCallbacks(&heard);
    ads.SetRewardedVideoCallbacks(&heard);
}

TEST(AdLocalServiceTest, RequestsBeforeTheStartWaitForIt) {
    Heard heard;  // outlives the service, which may still be calling it
    AdLocalService ads(Quick());
    Listen(ads, heard);
    ads.SetAutoCache(AdTypeCode::RewardedVideo, false);
    ads.Show(AdTypeCode::BannerTop);
    ads.Cache(AdTypeCode::RewardedVideo);
    ads.WaitIdle();
    EXPECT_TRUE(heard.lines().empty());
    EXPECT_FALSE(ads.display().bannerVisible);

    ads.Initialize("key", AdTypeCode::All, true);
    ads.WaitIdle();
    EXPECT_TRUE(ads.display().bannerVisible);
    EXPECT_TRUE(ads.IsLoaded(AdTypeCode::RewardedVideo));
    EXPECT_EQ(heard.Count("banner shown"), 1);
    EXPECT_EQ(heard.Count("video loaded"), 1);
}

TEST(AdLocalServiceTest, AutomaticCachingFollowsTheSettings) {
    AdLocalService ads(Quick());
    ads.SetAutoCache(AdTypeCode::Interstitial, false);
    ads.Initialize("key", AdTypeCode::All, true);
    ads.WaitIdle();
    EXPECT_TRUE(ads.IsLoaded(AdTypeCode::Banner));
    EXPECT_FALSE(ads.IsLoaded(AdTypeCode::Interstitial));
    EXPECT_TRUE(ads.IsLoaded(AdTypeCode::RewardedVideo));
}

TEST(AdLocalServiceTest, AnswersAfterTheDelayOnItsOwnThread) {
    AdLocalService ads(Quick(0.2));
    ads.SetAutoCache(AdTypeCode::All, false);
    ads.Initialize("key", AdTypeCode::All, true);
    ads.Cache(AdTypeCode::Interstitial);
    EXPECT_FALSE(ads.IsLoaded(AdTypeCode::Interstitial));
    ads.WaitIdle();
    EXPECT_TRUE(ads.IsLoaded(AdTypeCode::Interstitial));
}

TEST(AdLocalServiceTest, DestroyedBannerDropsItsLoadUnderWay) {
    Heard heard;
    AdLocalService ads(Quick(0.2));
    Listen(ads, heard);
    ads.Initialize("key", AdTypeCode::All, true);
    ads.Show(AdTypeCode::BannerTop);
    ads.Destroy(AdTypeCode::Banner);
    ads.WaitIdle();
    EXPECT_EQ(heard.Count("banner loaded"), 0);
    EXPECT_FALSE(ads.display().bannerVisible);
    EXPECT_FALSE(ads.IsLoaded(AdTypeCode::Banner));
}

TEST(AdLocalServiceTest, FillRateDecidesHowManyLoadsFindAnAd) {
    struct Case {
        float fill;
        int minLoaded;
        int maxLoaded;
    };
    const Case cases[] = {{0.0f, 0, 0}, {1.0f, 200, 200}, {0.25f, 30, 70}, {7.0f, 200, 200}};
    for (const Case& c : cases) {
        Heard heard;
        AdLocalService ads(Quick(0.0, c.fill));
        Listen(ads, heard);
        ads.SetAutoCache(AdTypeCode::All, false);
        ads.Initialize("key", AdTypeCode::All, true);
        for (int i = 0; i < 200; ++i) {
            ads.Cache(AdTypeCode::Interstitial);
            ads.WaitIdle();
            ads.Destroy(AdTypeCode::Interstitial);
        }
        const int loaded = heard.Count("interstitial loaded");
        EXPECT_GE(loaded, c.minLoaded) << c.fill;
        EXPECT_LE(loaded, c.maxLoaded) << c.fill;
        EXPECT_EQ(loaded + heard.Count("interstitial failed"), 200) << c.fill;
    }
}

TEST(AdLocalServiceTest, OneFullScreenAdAtATime) {
    Heard heard;
    AdLocalService ads(Quick());
    Listen(ads, heard);
    ads.Initialize("key", AdTypeCode::All, true);
    ads.WaitIdle();
    EXPECT_TRUE(ads.Show(AdTypeCode::Interstitial));
    EXPECT_FALSE(ads.Show(AdTypeCode::RewardedVideo));
    ads.CloseInterstitial();
    ads.WaitIdle();
    EXPECT_EQ(heard.Count("video show failed"), 1);
    EXPECT_TRUE(ads.Show(AdTypeCode::RewardedVideo));
    EXPECT_FALSE(ads.Show(AdTypeCode::Interstitial)) << "nothing loaded again yet, and busy";
}

TEST(AdLocalServiceTest, ExpiredAdIsLoadedAgainWhenCachedAutomatically) {
    Heard heard;
    AdLocalService ads(Quick());
    Listen(ads, heard);
    ads.SetAutoCache(AdTypeCode::RewardedVideo, false);
    ads.Initialize("key", AdTypeCode::All, true);
    ads.Cache(AdTypeCode::RewardedVideo);
    ads.WaitIdle();
    ads.Expire(AdTypeCode::Interstitial | AdTypeCode::RewardedVideo);
    EXPECT_FALSE(ads.IsLoaded(AdTypeCode::RewardedVideo));
    ads.WaitIdle();
    EXPECT_EQ(heard.Count("interstitial expired"), 1);
    EXPECT_EQ(heard.Count("video expired"), 1);
    EXPECT_EQ(heard.Count("interstitial loaded"), 2);
    EXPECT_FALSE(ads.IsLoaded(AdTypeCode::RewardedVideo));
}

TEST(AdLocalServiceTest, RemovedListenerHearsNothingMore) {
    Heard heard;
    AdLocalService ads(Quick(0.05));
    Listen(ads, heard);
    ads.Initialize("key", AdTypeCode::All, true);
    ads.SetBannerCallbacks(nullptr);
    ads.SetInterstitialCallbacks(nullptr);
    ads.SetRewardedVideoCallbacks(nullptr);
    ads.WaitIdle();
    EXPECT_TRUE(heard.lines().empty());
}

TEST(AdLocalServiceTest, KeepsOnlyTheNewestCalls) {
    AdLocalService::Settings s = Quick();
    s.recordLimit = 3;
    AdLocalService ads(s);
    for (int type : {3, 4, 16, 128, 135}) {
        ads.IsLoaded(type);
    }
    EXPECT_EQ(ads.calls(),
              (std::vector<std::string>{"IsLoaded(16)", "IsLoaded(128)", "IsLoaded(135)"}));
}

class FormHeard : public ConsentInfoUpdateListener, public ConsentFormListener {
  public:
    std::vector<std::string> lines() const {
        std::lock_guard<std::mutex> lock(mutex_);
        return lines_;
    }
    void OnConsentInfoUpdated(const Consent& c) override {
        Add("updated " + std::string(ConsentStatusName(c.status())));
    }
    void OnFailedToUpdateConsentInfo(const ConsentManagerError& e) override {
        Add("update failed " + e.reason);
    }
    void OnConsentFormLoaded() override { Add("loaded"); }
    void OnConsentFormError(const ConsentManagerError& e) override { Add("error " + e.reason); }
    void OnConsentFormOpened() override { Add("opened"); }
    void OnConsentFormClosed(const Consent& c) override {
        Add("closed " + std::string(ConsentStatusName(c.status())));
    }

  private:
    void Add(std::string line) {
        std::lock_guard<std::mutex> lock(mutex_);
        lines_.push_back(std::move(line));
    }
    mutable std::mutex mutex_;
    std::vector<std::string> lines_;
};

TEST(ConsentLocalManagerTest, DialogIsNeededUntilThePlayerHasAnswered) {
    struct Case {
        std::optional<bool> stored;
        ConsentZone zone;
        ConsentShouldShow expected;
        const char* reported;
    };
    const Case cases[] = {
        {std::nullopt, ConsentZone::Gdpr, ConsentShouldShow::True, "updated UNKNOWN"},
        {true, ConsentZone::Gdpr, ConsentShouldShow::False, "updated PERSONALIZED"},
        {false, ConsentZone::Gdpr, ConsentShouldShow::False, "updated NON_PERSONALIZED"},
        {std::nullopt, ConsentZone::None, ConsentShouldShow::False, "updated UNKNOWN"},
    };
    for (const Case& c : cases) {
        ConsentLocalManager::Settings s;
        s.delaySeconds = 0.0;
        s.storedAnswer = c.stored;
        s.zone = c.zone;
        FormHeard heard;
        ConsentLocalManager consent(s);
        consent.RequestConsentInfoUpdate("key", &heard);
        consent.WaitIdle();
        EXPECT_EQ(heard.lines(), std::vector<std::string>{c.reported});
        EXPECT_EQ(consent.ShouldShowConsentDialog(), c.expected) << c.reported;
    }
}

TEST(ConsentLocalManagerTest, FormAnswersAndIgnoresAStrayAnswer) {
    ConsentLocalManager::Settings s;
    s.delaySeconds = 0.0;
    FormHeard heard;
    ConsentLocalManager consent(s);
    auto form = consent.FormBuilder().WithListener(&heard).Build();
    ASSERT_TRUE(form);
    form->ShowAsDialog();  // not loaded yet
    consent.Agree();       // nothing shows: ignored
    form->Load();
    consent.WaitIdle();
    form->ShowAsActivity();
    consent.WaitIdle();
    EXPECT_EQ(consent.presentation(), ConsentLocalManager::Presentation::FullScreen);
    EXPECT_TRUE(form->IsShowing());
    consent.Decline();
    consent.WaitIdle();
    EXPECT_FALSE(consent.dialogShowing());
    EXPECT_EQ(consent.ShouldShowConsentDialog(), ConsentShouldShow::False);
    EXPECT_EQ(heard.lines(), (std::vector<std::string>{"error consent form is not loaded", "loaded",
                                                       "opened", "closed NON_PERSONALIZED"}));
}

TEST(ConsentLocalManagerTest, NoFormOnOffer) {
    ConsentLocalManager::Settings s;
    s.noForm = true;
    FormHeard heard;
    ConsentLocalManager consent(s);
    EXPECT_EQ(consent.FormBuilder().WithListener(&heard).Build(), nullptr);
}

}  // namespace
}  // namespace aq
