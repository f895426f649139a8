#pragma once
// The full-screen interstitial: shown on request or with a chance, with the service's
// interstitial callbacks turned into hooks on the main thread.

#include "ads/ad_bridge.hpp"
#include "platform/base/hook.hpp"
#include "platform/services/ad_listeners.hpp"

namespace aq {

class AdInterstitial : public AdBridge, public AdInterstitialListener {
  public:
    Hook<> InterstitialLoaded;
    Hook<> InterstitialFailedToLoad;
    Hook<> InterstitialShown;
    Hook<> InterstitialClosed;
    Hook<> InterstitialClicked;
    bool canShow = true;
    // The last drawn chance value, shared by every interstitial for the whole run; 1 until the
    // first draw and again after each show. Main thread only.
    static inline float _random = 1.0f;

    bool CanShow() const { return canShow; }
    void SetCanShow(bool value) { canShow = value; }

    // Shows one when it is loaded; never asks for a load.
    void ShowInterstitial();
    // Shows one when the last drawn value is at most `percent` (a fraction; 1 or more: every
    // time), asks for a load when none is ready, or else draws the value the next call uses.
    void RandomShowInterstitial(float percent);

    Coroutine _InterstitialLoaded();
    Coroutine _InterstitialFailedToLoad();
    Coroutine _InterstitialShown();
    Coroutine _InterstitialClosed();
    Coroutine _InterstitialClicked();

    void OnInterstitialLoaded(bool isPrecache) override;
    void OnInterstitialFailedToLoad() override;
    void OnInterstitialShowFailed() override;
    void OnInterstitialShown() override;
    void OnInterstitialClosed() override;
    void OnInterstitialClicked() override;
    void OnInterstitialExpired() override;

  protected:
    void Start() override;
    void OnDestroy() override;

  private:
    bool registered_ = false;
};

}  // namespace aq
