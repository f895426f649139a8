#pragma once
// The banner at the top of the screen: show and hide it on request, and turn the service's
// banner callbacks into hooks on the main thread.

#include "ads/ad_bridge.hpp"
#include "platform/base/hook.hpp"
#include "platform/services/ad_listeners.hpp"

namespace aq {

class AdBanner : public AdBridge, public AdBannerListener {
  public:
    Hook<> bannerLoaded;
    Hook<> bannerFailedToLoad;
    Hook<> bannerShown;
    Hook<> bannerHide;
    Hook<> bannerClicked;
    bool canShow = true;

    bool CanShow() const { return canShow; }
    void SetCanShow(bool value) { canShow = value; }

    void ShowBanner();
    // Invokes bannerHide at once, in this call.
    void HideBanner();

    // The routines that run each hook on the main thread, then wait a frame.
    Coroutine _bannerLoaded();
    Coroutine _bannerFailedToLoad();
    Coroutine _bannerShown();
    Coroutine _bannerHide();
    Coroutine _bannerClicked();

    // Service callbacks, on the service's thread.
    void OnBannerLoaded(int height, bool isPrecache) override;
    void OnBannerFailedToLoad() override;
    void OnBannerShown() override;
    void OnBannerClicked() override;
    void OnBannerExpired() override;

  protected:
    void Start() override;
    void OnDestroy() override;

  private:
    bool registered_ = false;
};

}  // namespace aq
