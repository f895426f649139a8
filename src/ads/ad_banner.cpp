#include "ads/ad_banner.hpp"

#include "platform/services/ad_service.hpp"

namespace aq {

void AdBanner::Start() {
    if (AdService* service = Service()) {
        service->SetBannerCallbacks(this);
        registered_ = true;
    }
}

void AdBanner::OnDestroy() {
    Retire();
    if (registered_) {
        registered_ = false;
        if (AdService* service = AdService::Shared()) {
            service->SetBannerCallbacks(nullptr);
        }
    }
}

void AdBanner::ShowBanner() {
    if (!canShow) {
        return;
    }
    if (AdService* service = Service()) {
        service->Show(AdTypeCode::BannerTop);
    }
}

void AdBanner::HideBanner() {
    if (AdService* service = Service()) {
        service->Hide(AdTypeCode::Banner);
    }
    bannerHide.Invoke();
}

Coroutine AdBanner::_bannerLoaded() {
    bannerLoaded.Invoke();
    co_await NextFrame{};
}

Coroutine AdBanner::_bannerFailedToLoad() {
    bannerFailedToLoad.Invoke();
    co_await NextFrame{};
}

Coroutine AdBanner::_bannerShown() {
    bannerShown.Invoke();
    co_await NextFrame{};
}

Coroutine AdBanner::_bannerHide() {
    bannerHide.Invoke();
    co_await NextFrame{};
}

Coroutine AdBanner::_bannerClicked() {
    bannerClicked.Invoke();
    co_await NextFrame{};
}

void AdBanner::OnBannerLoaded(int /*height*/, bool /*isPrecache*/) {
    HandOver("_bannerLoaded", _bannerLoaded());
}

void AdBanner::OnBannerFailedToLoad() {
    HandOver("_bannerFailedToLoad", _bannerFailedToLoad());
}

void AdBanner::OnBannerShown() {
    HandOver("_bannerShown", _bannerShown());
}

void AdBanner::OnBannerClicked() {
    HandOver("_bannerClicked", _bannerClicked());
}

void AdBanner::OnBannerExpired() {}

}  // namespace aq
