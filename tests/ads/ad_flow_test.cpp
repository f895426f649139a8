// The whole advertising path without the game scene: consent dialog answered, service
// started, banner on screen, a rewarded video watched to the end. Crosses threads.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ads/ad_banner.hpp"
#include "ads/ad_rewarded_video.hpp"
#include "ads/ads_manager.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/main_thread_dispatcher.hpp"
#include "platform/sim/ad_local_clock.hpp"
#include "platform/sim/ad_local_service.hpp"
#include "platform/sim/consent_local_manager.hpp"

namespace aq {
namespace {

constexpr float kFlowFrame = 1.0f / 60.0f;

TEST(AdFlowThreadsTest, AgreeThenWatchAVideoToItsEnd) {
    MainThreadDispatcher::Instance().Clear();
    ConsentLocalManager::Settings cs;
    cs.delaySeconds = 0.0;
    ConsentLocalManager consent(cs);
    AdLocalService::Settings as;
    as.delaySeconds = 0.0;
    as.seed = 5;
    as.videoSeconds = 3.0f;
    AdLocalService ads(as);
    ConsentManager::SetShared(&consent);
    AdService::SetShared(&ads);
    {
        Engine engine;
        AdBanner* banner = nullptr;
        AdRewardedVideo* video = nullptr;
        engine.Instantiate([&](Engine& e) {
            GameObject* o = e.CreateObject("Ads");
            o->AddComponent<AdsManager>()->androidFreeKey = "k";
            banner = o->AddComponent<AdBanner>();
            video = o->AddComponent<AdRewardedVideo>();
            o->AddComponent<AdLocalClock>()->service = &ads;
            return o;
        });
        int rewards = 0;
        std::vector<std::string> seen;
        video->RewardedVideoLoaded.AddListener([&] { seen.push_back("loaded"); });
        video->RewardedVideoFinished.AddListener([&] { ++rewards; });
        video->RewardedVideoClosed.AddListener([&] {
            seen.push_back("closed");
            video->CacheRewardedVideo();  // ready for the next offer
        });
        banner->bannerShown.AddListener([&] { seen.push_back("banner"); });

        // The game runs frames while the service answers.
        auto frames = [&](int n) {
            for (int i = 0; i < n; ++i) {
                engine.Tick(kFlowFrame);
                consent.WaitIdle();
                ads.WaitIdle();
            }
        };
        frames(2);
        ASSERT_TRUE(consent.dialogShowing());
        banner->ShowBanner();  // asked for before the start: shows once it can
        video->CacheRewardedVideo();
        frames(2);
        EXPECT_FALSE(ads.display().bannerVisible);

        consent.Agree();
        frames(3);
        EXPECT_TRUE(ads.display().bannerVisible);
        EXPECT_EQ(seen, (std::vector<std::string>{"banner", "loaded"}));

        video->ShowRevardedVideo();
        frames(60);
        EXPECT_TRUE(ads.display().rewardedVideoShowing);
        EXPECT_EQ(rewards, 0);
        frames(125);
        EXPECT_FALSE(ads.display().rewardedVideoShowing);
        EXPECT_EQ(rewards, 1);
        EXPECT_EQ(seen, (std::vector<std::string>{"banner", "loaded", "closed", "loaded"}));
    }
    MainThreadDispatcher::Instance().Clear();
}

}  // namespace
}  // namespace aq
