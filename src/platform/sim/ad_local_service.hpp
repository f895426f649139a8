#pragma once
// A local stand-in for the ad mediation service. Loads answer on the service's own worker
// thread after a set delay and find an ad with a set fill rate; what the service "plays" is
// plain state (display()) that the game draws, with the player's actions as methods. The
// rewarded video's countdown runs on game time through Advance(dt), which the game calls once
// a frame, and the finished callback comes only when the countdown has run out.
//
// Every call through the AdService interface is recorded in order, as text without the app
// key (see lastInitialization() for it), for tests and diagnostics.

#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "platform/base/random.hpp"
#include "platform/services/ad_service.hpp"
#include "platform/sim/ad_worker.hpp"

namespace aq {

class AdLocalService final : public AdService {
  public:
    struct Settings {
        // How long a load takes to answer, in real seconds.
        double delaySeconds = 0.5;
        // The chance that a load finds an ad, 0..1.
        float fillRate = 1.0f;
        // Length of a rewarded video, in game seconds.
        float videoSeconds = 5.0f;
        // Seconds after a failed load of an automatically cached format before the next try;
        // 0 or less: no retry.
        double retrySeconds = 0.0;
        int bannerHeight = 50;
        double rewardAmount = 1.0;
        std::string rewardName = "reward";
        // Seeds the fill draws; from the clock when absent.
        std::optional<uint64_t> seed;
        // How many recorded calls are kept (the oldest go first), so a long session does not
        // grow without end.
        std::size_t recordLimit = 10000;
    };

    // What the game draws.
    struct Display {
        bool bannerVisible = false;
        bool interstitialShowing = false;
        bool rewardedVideoShowing = false;
        float rewardedVideoSecondsLeft = 0.0f;
    };

    struct Initialization {
        std::string appKey;
        int adTypes = 0;
        std::optional<Consent> consent;  // absent: started with the plain flag
        bool hasConsent = false;
    };

    AdLocalService() : AdLocalService(Settings{}) {}
    explicit AdLocalService(Settings settings);
    // Stops the worker; answers not delivered yet are dropped. Uninstalls itself when shared.
    ~AdLocalService() override;

    void DisableNetwork(std::string_view network) override;
    void SetTesting(bool testing) override;
    void SetLogLevel(AdLogLevel level) override;
    void SetUserGender(AdUserGender gender) override;
    void DisableLocationPermissionCheck() override;
    void SetTriggerOnLoadedOnPrecache(int adTypes, bool flag) override;
    void SetSmartBanners(bool flag) override;
    void SetBannerAnimation(bool flag) override;
    void SetTabletBanners(bool flag) override;
    void SetBannerBackground(bool flag) override;
    void SetChildDirectedTreatment(bool flag) override;
    void MuteVideosIfCallsMuted(bool flag) override;
    void SetSharedAdsInstanceAcrossActivities(bool flag) override;
    void SetAutoCache(int adTypes, bool autoCache) override;
    void SetUseSafeArea(bool flag) override;
    void Initialize(const std::string& appKey, int adTypes, const Consent& consent) override;
    void Initialize(const std::string& appKey, int adTypes, bool hasConsent) override;
    bool Show(int adTypes) override;
    void Hide(int adTypes) override;
    bool IsLoaded(int adTypes) override;
    void Cache(int adTypes) override;
    void Destroy(int adTypes) override;
    void SetBannerCallbacks(AdBannerListener* listener) override;
    void SetInterstitialCallbacks(AdInterstitialListener* listener) override;
    void SetRewardedVideoCallbacks(AdRewardedVideoListener* listener) override;

    // Thread-safe.
    Display display() const;
    bool initialized() const;

    // The player's actions and the frame clock; main thread.
    void ClickBanner();
    void CloseInterstitial();
    void ClickInterstitial();
    void ClickRewardedVideo();
    // Closes the video without a reward.
    void SkipRewardedVideo();
    void Advance(float dt);
    // A loaded ad of these types goes stale and has to be loaded again.
    void Expire(int adTypes);

    // Tuning while running (the game's --ads-fill, tests).
    void SetFillRate(float fillRate);
    void SetDelay(double delaySeconds);

    // Recorded calls, oldest first, up to the record limit. Thread-safe.
    std::vector<std::string> calls() const;
    void ClearCalls();
    // Also told of every recorded call, in order, on the calling thread.
    void SetCallObserver(std::function<void(const std::string&)> observer);
    std::optional<Initialization> lastInitialization() const;
    // Blocks until every answer due so far has been delivered.
    void WaitIdle() { worker_.WaitIdle(); }

  private:
    enum Format { kBanner = 0, kInterstitial = 1, kRewardedVideo = 2, kFormatCount = 3 };
    struct FormatState {
        bool autoCache = true;
        bool loading = false;
        bool loaded = false;
        bool cacheRequested = false;  // asked for before the service started
        uint64_t generation = 0;      // tells a load's answer from one that was cancelled
    };
    using Delivery = std::function<void(AdLocalService&)>;

    static std::vector<Format> FormatsIn(int adTypes);
    void Record(std::string call);
    void InitializeLocked(int adTypes);
    // With state_ held.
    void StartLoadLocked(Format format, double delay);
    void FinishLoad(Format format, uint64_t generation);
    void ReloadAfterCloseLocked(Format format);
    void Deliver(double delaySeconds, Delivery delivery);

    mutable std::mutex recordMutex_;
    std::size_t recordLimit_;
    std::deque<std::string> calls_;
    std::function<void(const std::string&)> observer_;
    std::optional<Initialization> lastInitialization_;

    mutable std::mutex state_;
    Settings settings_;
    Random random_;
    bool initialized_ = false;
    int enabledTypes_ = 0;
    FormatState formats_[kFormatCount];
    bool bannerWanted_ = false;
    Display display_;

    // Held while a callback is delivered, so that replacing a listener waits for it. Recursive:
    // a listener may replace itself from inside its callback.
    std::recursive_mutex delivery_;
    AdBannerListener* bannerListener_ = nullptr;
    AdInterstitialListener* interstitialListener_ = nullptr;
    AdRewardedVideoListener* rewardedVideoListener_ = nullptr;

    // Last, so that it stops before anything it may touch goes away.
    AdWorker worker_;
};

}  // namespace aq
