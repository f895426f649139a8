#include "platform/sim/ad_overlay.hpp"

#include <cmath>

#include "platform/engine/engine.hpp"
#include "platform/engine/game_object.hpp"
#include "platform/engine/rect_transform.hpp"
#include "platform/sim/ad_local_service.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/text.hpp"

namespace aq {

namespace {

void SetShown(GameObject* part, bool shown) {
    if (part && part->activeSelf() != shown) {
        part->SetActive(shown);
    }
}

}  // namespace

std::string FormatCountdown(std::string_view format, float secondsLeft) {
    // The countdown runs down in frame steps that do not add up exactly; a hair over a whole
    // second still reads as that second.
    constexpr float kSlack = 1e-3f;
    const float left = std::isfinite(secondsLeft) ? secondsLeft : 0.0f;
    const int seconds = left > kSlack ? static_cast<int>(std::ceil(left - kSlack)) : 0;
    const std::string n = std::to_string(seconds);
    constexpr std::string_view kPlaceholder = "{n}";
    std::string out;
    std::size_t from = 0;
    while (true) {
        const std::size_t at = format.find(kPlaceholder, from);
        if (at == std::string_view::npos) {
            out.append(format.substr(from));
            return out;
        }
        out.append(format.substr(from, at - from));
        out.append(n);
        from = at + kPlaceholder.size();
    }
}

void AdOverlay::Start() {
    countdownFormat_ = LookUpText(texts, kCountdownId);
    OverlayBase::Start();
    Refresh();
}

void AdOverlay::Update(float /*dt*/) {
    Refresh();
}

double AdOverlay::InterstitialAge() const {
    return interstitialShownAt_ < 0.0 ? -1.0 : engine().time() - interstitialShownAt_;
}

void AdOverlay::Refresh() {
    FitToScreen();
    const AdLocalService::Display d = service ? service->display() : AdLocalService::Display{};
    SetShown(banner, d.bannerVisible);
    SetShown(interstitial, d.interstitialShowing);
    if (!d.interstitialShowing) {
        interstitialShownAt_ = -1.0;
    } else if (interstitialShownAt_ < 0.0) {
        // Frames are drawn only on change: the close button's moment is asked for.
        interstitialShownAt_ = engine().time();
        engine().WakeAt(interstitialShownAt_ + kInterstitialCloseSeconds);
    }
    if (closeButton) {
        // Within the clock's tolerance, so the frame woken for it shows it.
        SetShown(closeButton->gameObject(),
                 d.interstitialShowing && InterstitialAge() + 1e-6 >= kInterstitialCloseSeconds);
    }
    SetShown(rewardedVideo, d.rewardedVideoShowing);
    if (countdown && d.rewardedVideoShowing) {
        countdown->text = FormatCountdown(countdownFormat_, d.rewardedVideoSecondsLeft);
    }
    const float pixels = d.bannerVisible ? BannerPixels() : 0.0f;
    if (pixels != bannerPixels_) {
        bannerPixels_ = pixels;
        bannerChanged.Invoke(pixels);
    }
}

float AdOverlay::BannerPixels() const {
    const RectTransform* strip = bannerButton ? bannerButton->rectTransform() : nullptr;
    if (!strip) {
        return 0.0f;
    }
    const auto corners = strip->GetWorldCorners();
    return corners[2].y - corners[0].y;
}

// Each tap is followed by a refresh, so a part the service has stopped playing is gone before
// a second tap in the same frame could reach it.

void AdOverlay::TapBanner() {
    if (service) {
        service->ClickBanner();
    }
    Refresh();
}

void AdOverlay::TapInterstitial() {
    // Swallowed, so it reaches neither the ad nor the game beneath.
    if (InterstitialAge() < kInterstitialDeafSeconds) {
        return;
    }
    if (service) {
        service->ClickInterstitial();
    }
    Refresh();
}

void AdOverlay::TapClose() {
    if (service) {
        service->CloseInterstitial();
    }
    Refresh();
}

void AdOverlay::TapVideo() {
    if (service) {
        service->ClickRewardedVideo();
    }
    Refresh();
}

void AdOverlay::TapSkip() {
    if (service) {
        service->SkipRewardedVideo();
    }
    Refresh();
}

}  // namespace aq
