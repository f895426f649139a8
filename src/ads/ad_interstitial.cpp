#include "ads/ad_interstitial.hpp"

#include "platform/base/random.hpp"
#include "platform/base/log.hpp"
#include "platform/services/ad_service.hpp"

namespace aq {

void AdInterstitial::Start() {
    if (AdService* service = Service()) {
        service->SetInterstitialCallbacks(this);
        registered_ = true;
    }
}

void AdInterstitial::OnDestroy() {
    Retire();
    if (registered_) {
        registered_ = false;
        if (AdService* service = AdService::Shared()) {
            service->SetInterstitialCallbacks(nullptr);
        }
    }
}

void AdInterstitial::ShowInterstitial() {
    if (!canShow) {
        return;
    }
    AdService* service = Service();
    if (service && service->IsLoaded(AdTypeCode::Interstitial)) {
        service->Show(AdTypeCode::Interstitial);
    }
}

void AdInterstitial::RandomShowInterstitial(float percent) {
    Log("show interstitial");
    if (_random <= percent && canShow) {
        Log("interstitial");
        AdService* service = Service();
        if (!service) {
            return;
        }
        if (service->IsLoaded(AdTypeCode::Interstitial)) {
            service->Show(AdTypeCode::Interstitial);
            _random = 1.0f;
        } else {
            service->Cache(AdTypeCode::Interstitial);
        }
        return;
    }
    // The distance of a point uniform in the unit ball: at most p with chance p cubed.
    _random = EngineRandom().InsideUnitSphere().Magnitude();
}

Coroutine AdInterstitial::_InterstitialLoaded() {
    InterstitialLoaded.Invoke();
    co_await NextFrame{};
}

Coroutine AdInterstitial::_InterstitialFailedToLoad() {
    InterstitialFailedToLoad.Invoke();
    co_await NextFrame{};
}

Coroutine AdInterstitial::_InterstitialShown() {
    InterstitialShown.Invoke();
    co_await NextFrame{};
}

Coroutine AdInterstitial::_InterstitialClosed() {
    InterstitialClosed.Invoke();
    co_await NextFrame{};
}

Coroutine AdInterstitial::_InterstitialClicked() {
    InterstitialClicked.Invoke();
    co_await NextFrame{};
}

void AdInterstitial::OnInterstitialLoaded(bool /*isPrecache*/) {
    HandOver("_InterstitialLoaded", _InterstitialLoaded());
}

void AdInterstitial::OnInterstitialFailedToLoad() {
    HandOver("_InterstitialFailedToLoad", _InterstitialFailedToLoad());
}

void AdInterstitial::OnInterstitialShowFailed() {}

void AdInterstitial::OnInterstitialShown() {
    HandOver("_InterstitialShown", _InterstitialShown());
}

void AdInterstitial::OnInterstitialClosed() {
    HandOver("_InterstitialClosed", _InterstitialClosed());
}

void AdInterstitial::OnInterstitialClicked() {
    HandOver("_InterstitialClicked", _InterstitialClicked());
}

void AdInterstitial::OnInterstitialExpired() {}

}  // namespace aq
