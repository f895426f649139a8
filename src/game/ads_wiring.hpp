#pragma once
// The ads in the game scene: one "Ads" object with the start-up manager and the three
// placement bridges, their hooks bound to the game, and, when the local ad service and
// consent manager are the installed ones, what they play drawn over everything.
//
// Bindings made here:
//   RewardedVideoFinished     three hints (LevelManager::QuestionAdComplete), LevelAdQuestion
//   RewardedVideoLoaded       QuestionButton::Show (the offer's watch button may unlock)
//   RewardedVideoFailedToLoad QuestionButton::Hide
//   RewardedVideoShown        QuestionButton::Hide (the loaded video is used up)
//   RewardedVideoClosed       cache the next video
//   onQuestionZero            cache a video
//   hint button, no hints     cache a video (the offer is opening)
//   offer's watch button      after QuestionShopButtonClick: show the rewarded video
//   level selection hidden    ShowBanner;  shown: HideBanner
//   banner overlay changes    the top bar moves down by the banner's height
//   leaving a completed level RandomShowInterstitial(interstitialPercent): the next level
//                             start or level selection after a completion
//   bannerClicked             BannerClick;  InterstitialClicked: InterstitialClick
//
// For a desktop run LocalAdSetup installs the local service and consent manager from the
// same section; the player's consent answer is kept under kConsentAnswerKey.

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/services/ad_service.hpp"
#include "platform/sim/ad_overlay_prefabs.hpp"

namespace aq {

class AdBanner;
class AdInterstitial;
class AdLocalService;
class AdRewardedVideo;
class AdsManager;
class ConsentLocalManager;
class Engine;
class GameObject;
class SceneSection;
struct GameScene;

struct AdsConfig {
    // The service's application keys; never written to the log.
    std::string androidFreeKey;
    std::string androidProKey;
    std::string iosFreeKey;
    std::string iosProKey;
    bool testing = true;
    AdLogLevel logging = AdLogLevel::none;
    // The chance figure passed to RandomShowInterstitial, 0..1.
    float interstitialPercent = 0.5f;

    // The local stand-ins of a desktop run.
    double delaySeconds = 0.5;
    float fillRate = 1.0f;
    float videoSeconds = 5.0f;
    double consentDelaySeconds = 0.3;
};

// The "ads" section. Throws SceneDataError.
AdsConfig ReadAdsConfig(const SceneSection& section);
AdsConfig ParseAdsConfig(std::string_view json, std::string_view fileName);
AdsConfig LoadAdsConfig();

struct AdsWiring {
    GameObject* root = nullptr;
    AdsManager* manager = nullptr;
    AdBanner* banner = nullptr;
    AdInterstitial* interstitial = nullptr;
    AdRewardedVideo* rewardedVideo = nullptr;
    // Built only over the local service and consent manager.
    AdOverlays overlays;
};

// Builds the ads into the scene and binds them. The services are the shared ones at the time
// of the call (none installed: the bridges stay quiet and nothing is drawn).
AdsWiring WireAds(Engine& engine, const GameScene& scene, const AdsConfig& config);
// The object WireAds built, or null.
inline constexpr const char* kAdsObjectName = "Ads";

// Preference key of the player's consent answer to the local consent form, "True" or "False".
inline constexpr const char* kConsentAnswerKey = "AdsConsent";

// The local ad service and consent manager, installed as the shared ones while this lives.
// Build it before the scene and destroy it after the scene's objects are gone.
class LocalAdSetup {
  public:
    // `fillOverride` replaces the section's fill rate (--ads-fill). The stored consent answer,
    // if any, is read from PlayerPrefs, and a new answer is written there.
    explicit LocalAdSetup(const AdsConfig& config, std::optional<float> fillOverride = {});
    ~LocalAdSetup();
    LocalAdSetup(const LocalAdSetup&) = delete;
    LocalAdSetup& operator=(const LocalAdSetup&) = delete;

    AdLocalService& service() { return *service_; }
    ConsentLocalManager& consent() { return *consent_; }

  private:
    std::unique_ptr<AdLocalService> service_;
    std::unique_ptr<ConsentLocalManager> consent_;
};

// Removes "--ads-fill F" (or "--ads-fill=F") from `args` and returns F. Throws
// std::invalid_argument for a missing value or one outside 0..1.
std::optional<float> TakeAdsFillOption(std::vector<std::string>& args);

}  // namespace aq
