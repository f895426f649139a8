// The placement bridges against the local ad service. Callbacks come from the service's
// worker thread, so most of these tests cross threads (run them under ThreadSanitizer too).

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "ads/ad_banner.hpp"
#include "ads/ad_interstitial.hpp"
#include "ads/ad_rewarded_video.hpp"
#include "platform/base/log.hpp"
#include "platform/base/random.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/main_thread_dispatcher.hpp"
#include "platform/sim/ad_local_service.hpp"
#include "support/time_scale.hpp"

namespace aq {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

AdLocalService::Settings Immediate(float fill = 1.0f) {
    AdLocalService::Settings s;
    s.delaySeconds = 0.0;
    s.fillRate = fill;
    s.seed = 11;
    s.videoSeconds = 5.0f;
    return s;
}

// A started ad service as the start-up leaves it (no automatic caching of interstitials and
// rewarded videos), one bridge of each format, and a journal of the hooks with the thread
// each ran on.
class Bridges {
  public:
    explicit Bridges(float fill = 1.0f) : ads(Immediate(fill)) {
        MainThreadDispatcher::Instance().Clear();
        AdService::SetShared(&ads);
        ads.SetAutoCache(AdTypeCode::Interstitial, false);
        ads.SetAutoCache(AdTypeCode::RewardedVideo, false);
        GameObject* o = engine->CreateObject("Ads");
        banner = o->AddComponent<AdBanner>();
        interstitial = o->AddComponent<AdInterstitial>();
        video = o->AddComponent<AdRewardedVideo>();
        Journal(banner->bannerLoaded, "bannerLoaded");
        Journal(banner->bannerFailedToLoad, "bannerFailedToLoad");
        Journal(banner->bannerShown, "bannerShown");
        Journal(banner->bannerHide, "bannerHide");
        Journal(banner->bannerClicked, "bannerClicked");
        Journal(interstitial->InterstitialLoaded, "InterstitialLoaded");
        Journal(interstitial->InterstitialFailedToLoad, "InterstitialFailedToLoad");
        Journal(interstitial->InterstitialShown, "InterstitialShown");
        Journal(interstitial->InterstitialClosed, "InterstitialClosed");
        Journal(interstitial->InterstitialClicked, "InterstitialClicked");
        Journal(video->RewardedVideoLoaded, "RewardedVideoLoaded");
        Journal(video->RewardedVideoFailedToLoad, "RewardedVideoFailedToLoad");
        Journal(video->RewardedVideoShown, "RewardedVideoShown");
        Journal(video->RewardedVideoFinished, "RewardedVideoFinished");
        Journal(video->RewardedVideoClosed, "RewardedVideoClosed");
        engine->Tick(kFrame);  // Start: the bridges register
        ads.Initialize("key", AdTypeCode::All, true);
        Settle();
        Frame();  // the banner's automatic load has been heard
        hooks.clear();
        ads.ClearCalls();
    }
    ~Bridges() {
        engine.reset();
        MainThreadDispatcher::Instance().Clear();
    }

    // Every answer delivered (and so queued for the main thread), no frame run.
    void Settle() { ads.WaitIdle(); }
    void Frame() { engine->Tick(kFrame); }
    // Loads an interstitial and forgets the calls made so far.
    void LoadInterstitial() {
        ads.Cache(AdTypeCode::Interstitial);
        Settle();
        Frame();
        hooks.clear();
        ads.ClearCalls();
    }

    AdLocalService ads;
    RecordingLogSink log;
    std::unique_ptr<Engine> engine = std::make_unique<Engine>();
    AdBanner* banner = nullptr;
    AdInterstitial* interstitial = nullptr;
    AdRewardedVideo* video = nullptr;
    std::vector<std::string> hooks;
    bool offMainThread = false;

  private:
    void Journal(Hook<>& hook, std::string name) {
        hook.AddListener([this, name] {
            if (std::this_thread::get_id() != mainThread_) {
                offMainThread = true;
            }
            hooks.push_back(name);
        });
    }
    std::thread::id mainThread_ = std::this_thread::get_id();
};

TEST(AdBridgesThreadsTest, RegisterWithTheServiceOnTheFirstFrame) {
    Bridges b;
    EXPECT_TRUE(b.hooks.empty());
    AdLocalService fresh(Immediate());
    AdService::SetShared(&fresh);
    Engine engine;
    engine.CreateObject("Ads")->AddComponent<AdRewardedVideo>();
    EXPECT_TRUE(fresh.calls().empty()) << "nothing before the first frame";
    engine.Tick(kFrame);
    EXPECT_EQ(fresh.calls(), std::vector<std::string>{"SetRewardedVideoCallbacks(listener)"});
    AdService::SetShared(&b.ads);
}

TEST(AdBridgesThreadsTest, TwoCallbacksInOneFrameReachTheirHooksInOrderOnTheMainThread) {
    Bridges b;
    b.LoadInterstitial();
    b.interstitial->ShowInterstitial();
    b.ads.CloseInterstitial();
    b.Settle();
    EXPECT_TRUE(b.hooks.empty()) << "hooks wait for the dispatcher's next step";
    EXPECT_EQ(MainThreadDispatcher::Instance().Pending(), 2u);

    b.Frame();
    EXPECT_EQ(b.hooks, (std::vector<std::string>{"InterstitialShown", "InterstitialClosed"}));
    EXPECT_FALSE(b.offMainThread);
    // Each routine waits one frame after its hook, then ends.
    EXPECT_EQ(b.engine->routines().Count(), 2u);
    b.Frame();
    EXPECT_EQ(b.engine->routines().Count(), 0u);
    EXPECT_EQ(b.hooks.size(), 2u);
}

TEST(AdBridgesThreadsTest, RewardComesOnlyWhenTheCountdownEnds) {
    Bridges b;
    b.video->CacheRewardedVideo();
    b.Settle();
    EXPECT_TRUE(b.log.Contains("Rewarded loaded")) << "written on the callback thread";
    b.Frame();
    EXPECT_EQ(b.hooks, std::vector<std::string>{"RewardedVideoLoaded"});

    b.hooks.clear();
    b.video->ShowRevardedVideo();
    b.Settle();
    b.Frame();
    EXPECT_EQ(b.hooks, std::vector<std::string>{"RewardedVideoShown"});
    EXPECT_FLOAT_EQ(b.ads.display().rewardedVideoSecondsLeft, 5.0f);

    b.ads.Advance(4.9f);
    b.Settle();
    b.Frame();
    EXPECT_TRUE(b.ads.display().rewardedVideoShowing);
    EXPECT_EQ(b.hooks, std::vector<std::string>{"RewardedVideoShown"});

    b.ads.Advance(0.2f);
    b.Settle();
    b.Frame();
    EXPECT_FALSE(b.ads.display().rewardedVideoShowing);
    EXPECT_EQ(b.hooks, (std::vector<std::string>{"RewardedVideoShown", "RewardedVideoFinished",
                                                 "RewardedVideoClosed"}));
    EXPECT_FALSE(b.offMainThread);
}

// The offer panel that carries the bridge may close while the video plays; the reward must
// still arrive.
TEST(AdBridgesThreadsTest, HiddenBridgeStillDeliversTheReward) {
    Bridges b;
    b.video->CacheRewardedVideo();
    b.Settle();
    b.video->ShowRevardedVideo();
    b.Settle();
    b.video->gameObject()->SetActive(false);
    b.ads.Advance(6.0f);
    b.Settle();
    b.Frame();
    EXPECT_EQ(b.hooks, (std::vector<std::string>{"RewardedVideoLoaded", "RewardedVideoShown",
                                                 "RewardedVideoFinished", "RewardedVideoClosed"}));
}

TEST(AdBridgesThreadsTest, SkippedVideoClosesWithoutReward) {
    Bridges b;
    b.video->CacheRewardedVideo();
    b.Settle();
    b.video->ShowRevardedVideo();
    b.Settle();
    b.ads.Advance(1.0f);
    b.ads.SkipRewardedVideo();
    b.ads.Advance(10.0f);
    b.Settle();
    b.Frame();
    EXPECT_EQ(b.hooks, (std::vector<std::string>{"RewardedVideoLoaded", "RewardedVideoShown",
                                                 "RewardedVideoClosed"}));
}

TEST(AdBridgesThreadsTest, EmptyFillReportsFailure) {
    Bridges b(0.0f);
    b.video->CacheRewardedVideo();
    b.ads.Cache(AdTypeCode::Interstitial);
    b.Settle();
    EXPECT_TRUE(b.log.Contains("Rewarded failed"));
    b.Frame();
    EXPECT_EQ(b.hooks,
              (std::vector<std::string>{"RewardedVideoFailedToLoad", "InterstitialFailedToLoad"}));
}

TEST(AdBridgesThreadsTest, CacheRewardedVideoAsksOnlyWhenNoneIsLoaded) {
    Bridges b;
    b.video->CacheRewardedVideo();
    b.Settle();
    b.video->CacheRewardedVideo();
    EXPECT_EQ(b.ads.calls(),
              (std::vector<std::string>{"IsLoaded(128)", "Cache(128)", "IsLoaded(128)"}));
}

TEST(AdBridgesThreadsTest, HideBannerInvokesItsHookInTheSameCall) {
    Bridges b;
    b.banner->ShowBanner();
    b.Settle();
    EXPECT_TRUE(b.ads.display().bannerVisible);
    EXPECT_TRUE(b.hooks.empty()) << "bannerShown waits for the next frame";

    b.banner->HideBanner();
    EXPECT_EQ(b.hooks, std::vector<std::string>{"bannerHide"});
    EXPECT_FALSE(b.ads.display().bannerVisible);
    b.Frame();
    EXPECT_EQ(b.hooks, (std::vector<std::string>{"bannerHide", "bannerShown"}));
    EXPECT_EQ(b.ads.calls(), (std::vector<std::string>{"Show(16)", "Hide(4)"}));
}

TEST(AdBridgesThreadsTest, BannerClickReachesItsHook) {
    Bridges b;
    b.banner->ShowBanner();
    b.Settle();
    b.ads.ClickBanner();
    b.Settle();
    b.Frame();
    EXPECT_EQ(b.hooks, (std::vector<std::string>{"bannerShown", "bannerClicked"}));
}

// A callback queued for a bridge that is destroyed before the next frame is dropped, and the
// bridge leaves the service.
TEST(AdBridgesThreadsTest, DestroyedBridgeGetsNoLateHook) {
    Bridges b;
    b.LoadInterstitial();
    b.interstitial->ShowInterstitial();
    b.Settle();
    b.engine->Destroy(b.interstitial->gameObject());
    b.Frame();
    b.Frame();
    EXPECT_TRUE(b.hooks.empty());
    const auto calls = b.ads.calls();
    EXPECT_NE(std::find(calls.begin(), calls.end(), "SetInterstitialCallbacks(none)"), calls.end());
}

// Frames run while the service talks, without waiting for it: every click arrives once, on
// the main thread; and banners destroyed mid-conversation are never called again.
TEST(AdBridgesThreadsTest, FramesRunWhileTheServiceTalks) {
    Bridges b;
    b.banner->ShowBanner();
    b.Settle();
    b.Frame();
    b.hooks.clear();
    constexpr int kClicks = 300;
    for (int i = 0; i < kClicks; ++i) {
        b.ads.ClickBanner();
        if (i % 7 == 0) {
            b.Frame();
        }
    }
    // Frames until every click is heard; a count of frames alone runs out on a busy machine.
    const auto deadline = testing_time::DeadlineIn(10.0);
    while (b.hooks.size() < kClicks && std::chrono::steady_clock::now() < deadline) {
        b.Frame();
        std::this_thread::yield();
    }
    EXPECT_EQ(b.hooks, std::vector<std::string>(kClicks, "bannerClicked"));
    EXPECT_FALSE(b.offMainThread);

    for (int round = 0; round < 50; ++round) {
        // The clicks of the round before reach whichever banner is registered when the service
        // gets to them, late on a busy machine: they are heard out before this round's banner.
        b.Settle();
        b.Frame();
        GameObject* o = b.engine->CreateObject("Banner");
        auto* banner = o->AddComponent<AdBanner>();
        int heard = 0;
        banner->bannerClicked.AddListener([&heard] { ++heard; });
        b.Frame();  // registers
        for (int i = 0; i < 5; ++i) {
            b.ads.ClickBanner();
        }
        b.engine->Destroy(o);
        b.Frame();
        EXPECT_LE(heard, 5);
    }
    b.Settle();
    b.Frame();
}

TEST(AdInterstitialTest, ShowInterstitialNeverAsksForALoad) {
    Bridges b;
    b.ads.ClearCalls();
    b.interstitial->ShowInterstitial();
    b.Settle();
    EXPECT_EQ(b.ads.calls(), std::vector<std::string>{"IsLoaded(3)"});
    EXPECT_FALSE(b.ads.display().interstitialShowing);
}

TEST(AdInterstitialTest, CannotShowMeansNoServiceCall) {
    Bridges b;
    b.LoadInterstitial();
    b.banner->SetCanShow(false);
    b.interstitial->SetCanShow(false);
    b.banner->ShowBanner();
    b.interstitial->ShowInterstitial();
    EXPECT_TRUE(b.ads.calls().empty());
    EXPECT_FALSE(b.ads.display().bannerVisible);
    EXPECT_FALSE(b.ads.display().interstitialShowing);
}

// The value a chance draw gives from the engine generator's current state.
float NextDraw() {
    Random copy = EngineRandom();
    return copy.InsideUnitSphere().Magnitude();
}

class RandomShowTest : public ::testing::Test {
  protected:
    void SetUp() override {
        AdInterstitial::_random = 1.0f;
        EngineRandom().InitState(2024);
    }
    void TearDown() override { AdInterstitial::_random = 1.0f; }

    Bridges b;
};

TEST_F(RandomShowTest, FullChanceShowsWhenLoadedAndOtherwiseAsksForALoad) {
    b.ads.ClearCalls();
    b.interstitial->RandomShowInterstitial(1.0f);
    EXPECT_EQ(b.ads.calls(), (std::vector<std::string>{"IsLoaded(3)", "Cache(3)"}));
    EXPECT_EQ(b.log.lines(), (std::vector<std::string>{"show interstitial", "interstitial"}));
    b.Settle();

    b.ads.ClearCalls();
    b.interstitial->RandomShowInterstitial(1.0f);
    EXPECT_EQ(b.ads.calls(), (std::vector<std::string>{"IsLoaded(3)", "Show(3)"}));
    EXPECT_EQ(AdInterstitial::_random, 1.0f);
    EXPECT_TRUE(b.ads.display().interstitialShowing);
    b.ads.CloseInterstitial();
    b.Settle();

    // Nothing loaded again (no automatic caching): the next call asks for one.
    b.ads.ClearCalls();
    b.interstitial->RandomShowInterstitial(1.0f);
    EXPECT_EQ(b.ads.calls(), (std::vector<std::string>{"IsLoaded(3)", "Cache(3)"}));
}

TEST_F(RandomShowTest, ZeroChanceOnlyDrawsUnlessTheDrawWasExactlyZero) {
    b.LoadInterstitial();
    for (int i = 0; i < 200; ++i) {
        const float expected = NextDraw();
        b.interstitial->RandomShowInterstitial(0.0f);
        ASSERT_EQ(AdInterstitial::_random, expected) << "call " << i;
    }
    EXPECT_TRUE(b.ads.calls().empty());

    AdInterstitial::_random = 0.0f;
    b.interstitial->RandomShowInterstitial(0.0f);
    EXPECT_EQ(b.ads.calls(), (std::vector<std::string>{"IsLoaded(3)", "Show(3)"}));
}

TEST_F(RandomShowTest, BelowFullChanceNeverShowsTwiceInARow) {
    int shows = 0;
    bool previousShowed = false;
    for (int i = 0; i < 400; ++i) {
        if (!b.ads.IsLoaded(AdTypeCode::Interstitial)) {
            b.LoadInterstitial();
        }
        b.ads.ClearCalls();
        b.interstitial->RandomShowInterstitial(0.8f);
        const auto calls = b.ads.calls();
        const bool showed = std::find(calls.begin(), calls.end(), "Show(3)") != calls.end();
        if (previousShowed) {
            EXPECT_TRUE(calls.empty()) << "call " << i << " right after a show only draws";
        }
        if (showed) {
            ++shows;
            b.ads.CloseInterstitial();
            b.Settle();
        }
        previousShowed = showed;
    }
    // 0.8 cubed is about a half: about one call in four shows.
    EXPECT_GT(shows, 60);
    EXPECT_LT(shows, 140);
}

TEST_F(RandomShowTest, CannotShowStillDraws) {
    b.LoadInterstitial();
    b.interstitial->SetCanShow(false);
    AdInterstitial::_random = 0.0f;
    for (int i = 0; i < 20; ++i) {
        const float expected = NextDraw();
        b.interstitial->RandomShowInterstitial(1.0f);
        ASSERT_EQ(AdInterstitial::_random, expected);
    }
    EXPECT_TRUE(b.ads.calls().empty());
    EXPECT_EQ(b.log.lines(), std::vector<std::string>(20, "show interstitial"));
}

}  // namespace
}  // namespace aq
