#pragma once
// The ad mediation service, as the game calls it. The game installs one implementation for
// the run (the local one on the desktop) and reaches it through Shared(). Ad types are the
// service's integer codes, combinable as bit masks.

#include <string>
#include <string_view>

#include "platform/services/consent.hpp"

namespace aq {

class AdBannerListener;
class AdInterstitialListener;
class AdRewardedVideoListener;

namespace AdTypeCode {
inline constexpr int Interstitial = 3;
inline constexpr int Banner = 4;
inline constexpr int BannerBottom = 8;
inline constexpr int BannerTop = 16;
inline constexpr int RewardedVideo = 128;
inline constexpr int All = Interstitial | Banner | RewardedVideo;  // 135
}  // namespace AdTypeCode

enum class AdLogLevel { none = 0, debug = 1, verbose = 2 };
enum class AdUserGender { other = 0, female = 1, male = 2 };

std::string_view AdLogLevelName(AdLogLevel level);
std::string_view AdUserGenderName(AdUserGender gender);

class AdService {
  public:
    virtual ~AdService() = default;

    // The service installed for the run; null before SetShared. Thread-safe.
    static AdService* Shared();
    // Not owned; install before the first use and keep alive until the scene is gone.
    static void SetShared(AdService* service);

    // Settings, applied before Initialize.
    virtual void DisableNetwork(std::string_view network) = 0;
    virtual void SetTesting(bool testing) = 0;
    virtual void SetLogLevel(AdLogLevel level) = 0;
    virtual void SetUserGender(AdUserGender gender) = 0;
    virtual void DisableLocationPermissionCheck() = 0;
    // Whether the loaded callback also fires for ads that were loaded in advance.
    virtual void SetTriggerOnLoadedOnPrecache(int adTypes, bool flag) = 0;
    virtual void SetSmartBanners(bool flag) = 0;
    virtual void SetBannerAnimation(bool flag) = 0;
    virtual void SetTabletBanners(bool flag) = 0;
    virtual void SetBannerBackground(bool flag) = 0;
    virtual void SetChildDirectedTreatment(bool flag) = 0;
    virtual void MuteVideosIfCallsMuted(bool flag) = 0;
    virtual void SetSharedAdsInstanceAcrossActivities(bool flag) = 0;
    virtual void SetAutoCache(int adTypes, bool autoCache) = 0;
    virtual void SetUseSafeArea(bool flag) = 0;

    // Starts the service for the ad types in the mask, with the consent manager's consent or
    // with a plain consent flag.
    virtual void Initialize(const std::string& appKey, int adTypes, const Consent& consent) = 0;
    virtual void Initialize(const std::string& appKey, int adTypes, bool hasConsent) = 0;

    // Answers whether a show was started.
    virtual bool Show(int adTypes) = 0;
    virtual void Hide(int adTypes) = 0;
    virtual bool IsLoaded(int adTypes) = 0;
    virtual void Cache(int adTypes) = 0;
    virtual void Destroy(int adTypes) = 0;

    // One listener per format; null removes it. After a call returns, the previous listener
    // gets no callback any more and one being delivered on another thread has ended.
    virtual void SetBannerCallbacks(AdBannerListener* listener) = 0;
    virtual void SetInterstitialCallbacks(AdInterstitialListener* listener) = 0;
    virtual void SetRewardedVideoCallbacks(AdRewardedVideoListener* listener) = 0;
};

}  // namespace aq
