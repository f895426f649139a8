#pragma once
// What the local ad service plays, drawn over the game: a banner strip at the top of the safe
// area, a full-screen interstitial with a close button, and a rewarded video with its
// countdown and a skip button. Every frame it follows the service's display(); its own canvas
// sorts above the game's, so the ads draw on top and take taps first. The parts are built by
// MakeAdOverlayPrefab; the player's taps on them become the service's actions.

#include <string>
#include <string_view>

#include "platform/base/hook.hpp"
#include "platform/sim/ad_overlay_parts.hpp"

namespace aq {

class AdLocalService;
class Button;
class GameObject;
class Text;

// `format` with every "{n}" replaced by the whole seconds left, rounded up (a video with 4.2 s
// left says 5, one with 0.1 s left says 1).
std::string FormatCountdown(std::string_view format, float secondsLeft);

class AdOverlay : public OverlayBase {
  public:
    static constexpr const char* kCountdownId = "ad_reward_countdown";
    // An interstitial comes up over the game while the player may be about to tap it: taps in
    // its first moments are the game's, not clicks, and its close button shows a little later.
    static constexpr float kInterstitialDeafSeconds = 0.6f;
    static constexpr float kInterstitialCloseSeconds = 1.0f;

    // Not owned; null shows nothing.
    AdLocalService* service = nullptr;

    // The three parts, each shown only while the service plays it.
    GameObject* banner = nullptr;
    GameObject* interstitial = nullptr;
    GameObject* rewardedVideo = nullptr;
    Text* countdown = nullptr;

    // Their controls: the banner strip, the interstitial and its close button, the video and
    // its skip button.
    Button* bannerButton = nullptr;
    Button* interstitialButton = nullptr;
    Button* closeButton = nullptr;
    Button* videoButton = nullptr;
    Button* skipButton = nullptr;

    // Invoked with the screen pixels the banner covers at the top of the safe area when it
    // appears or its height changes, and with 0 when it goes, so the game can make room for it.
    Hook<float> bannerChanged;

    // Shows and hides the parts as the service plays them now.
    void Refresh();

    // The player's taps.
    void TapBanner();
    void TapInterstitial();
    void TapClose();
    void TapVideo();
    void TapSkip();

  protected:
    void Start() override;
    void Update(float dt) override;

  private:
    float BannerPixels() const;

    std::string countdownFormat_;
    float bannerPixels_ = 0.0f;
    // Seconds the interstitial on show has been up, by the engine's clock; negative while none
    // is.
    double InterstitialAge() const;

    // The game time the interstitial on show came up; negative while none is.
    double interstitialShownAt_ = -1.0;
};

}  // namespace aq
