#include "ads/ad_rewarded_video.hpp"

#include "platform/base/log.hpp"
#include "platform/services/ad_service.hpp"

namespace aq {

void AdRewardedVideo::Start() {
    if (AdService* service = Service()) {
        service->SetRewardedVideoCallbacks(this);
        registered_ = true;
    }
}

void AdRewardedVideo::OnDestroy() {
    Retire();
    if (registered_) {
        registered_ = false;
        if (AdService* service = AdService::Shared()) {
            service->SetRewardedVideoCallbacks(nullptr);
        }
    }
}

void AdRewardedVideo::CacheRewardedVideo() {
    AdService* service = Service();
    if (service && !service->IsLoaded(AdTypeCode::RewardedVideo)) {
        service->Cache(AdTypeCode::RewardedVideo);
    }
}

void AdRewardedVideo::ShowRevardedVideo() {
    if (AdService* service = Service()) {
        service->Show(AdTypeCode::RewardedVideo);
    }
}

Coroutine AdRewardedVideo::_RewardedVideoLoaded() {
    RewardedVideoLoaded.Invoke();
    co_await NextFrame{};
}

Coroutine AdRewardedVideo::_RewardedVideoFailedToLoad() {
    RewardedVideoFailedToLoad.Invoke();
    co_await NextFrame{};
}

Coroutine AdRewardedVideo::_RewardedVideoShown() {
    RewardedVideoShown.Invoke();
    co_await NextFrame{};
}

Coroutine AdRewardedVideo::_RewardedVideoFinished() {
    RewardedVideoFinished.Invoke();
    co_await NextFrame{};
}

Coroutine AdRewardedVideo::_RewardedVideoClosed() {
    RewardedVideoClosed.Invoke();
    co_await NextFrame{};
}

void AdRewardedVideo::OnRewardedVideoLoaded(bool /*isPrecache*/) {
    HandOver("_RewardedVideoLoaded", _RewardedVideoLoaded());
    Log("Rewarded loaded");
}

void AdRewardedVideo::OnRewardedVideoFailedToLoad() {
    HandOver("_RewardedVideoFailedToLoad", _RewardedVideoFailedToLoad());
    Log("Rewarded failed");
}

void AdRewardedVideo::OnRewardedVideoShowFailed() {}

void AdRewardedVideo::OnRewardedVideoShown() {
    HandOver("_RewardedVideoShown", _RewardedVideoShown());
}

void AdRewardedVideo::OnRewardedVideoFinished(double /*amount*/, const std::string& /*name*/) {
    HandOver("_RewardedVideoFinished", _RewardedVideoFinished());
}

void AdRewardedVideo::OnRewardedVideoClosed(bool /*finished*/) {
    HandOver("_RewardedVideoClosed", _RewardedVideoClosed());
}

void AdRewardedVideo::OnRewardedVideoExpired() {}

void AdRewardedVideo::OnRewardedVideoClicked() {}

}  // namespace aq
