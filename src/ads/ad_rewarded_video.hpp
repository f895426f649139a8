#pragma once
// The rewarded video: cached and shown on request, with the service's rewarded-video
// callbacks turned into hooks on the main thread. RewardedVideoFinished is the reward moment.

#include <string>

#include "ads/ad_bridge.hpp"
#include "platform/base/hook.hpp"
#include "platform/services/ad_listeners.hpp"

namespace aq {

class AdRewardedVideo : public AdBridge, public AdRewardedVideoListener {
  public:
    Hook<> RewardedVideoLoaded;
    Hook<> RewardedVideoFailedToLoad;
    Hook<> RewardedVideoShown;
    Hook<> RewardedVideoFinished;
    Hook<> RewardedVideoClosed;

    // Asks for a load unless one is ready.
    void CacheRewardedVideo();
    // Asks for a show without checking that one is loaded.
    void ShowRevardedVideo();

    Coroutine _RewardedVideoLoaded();
    Coroutine _RewardedVideoFailedToLoad();
    Coroutine _RewardedVideoShown();
    Coroutine _RewardedVideoFinished();
    Coroutine _RewardedVideoClosed();

    void OnRewardedVideoLoaded(bool isPrecache) override;
    void OnRewardedVideoFailedToLoad() override;
    void OnRewardedVideoShowFailed() override;
    void OnRewardedVideoShown() override;
    void OnRewardedVideoFinished(double amount, const std::string& name) override;
    void OnRewardedVideoClosed(bool finished) override;
    void OnRewardedVideoExpired() override;
    void OnRewardedVideoClicked() override;

  protected:
    void Start() override;
    void OnDestroy() override;

  private:
    bool registered_ = false;
};

}  // namespace aq
