/*
 * Simulates ads with a small state machine per format: a load is posted to the worker, FinishLoad
 * draws whether it is filled, Show uses the result, and closing or expiry may start the next load.
 * Three locks split the data: recordMutex_ covers the call record, state_ the formats and display,
 * delivery_ the listener pointers and running callbacks. A listener may call back into the service
 * and take state_ while delivery_ is held, so delivery_ must not be taken with state_ held. That
 * is why code holding state_ posts its callbacks through Deliver instead of calling the listener.
 */
#include "platform/sim/ad_local_service.hpp"

#include <algorithm>
#include <utility>

#include "platform/services/ad_listeners.hpp"

namespace aq {
namespace {

// The three banner codes give 4 | 8 | 16 = 28; the position bits make no difference to what is
// loaded or shown here.
constexpr int kBannerTypes = AdTypeCode::Banner | AdTypeCode::BannerBottom | AdTypeCode::BannerTop;

std::string Flag(bool value) {
    return value ? "true" : "false";
}

// Builds the recorded text: Call("SetAutoCache", TypesAndFlag(3, false)) gives "SetAutoCache(3,
// false)", and a call without arguments ends in "()".
std::string Call(std::string_view name, std::string args = {}) {
    std::string text(name);
    text += '(';
    text += args;
    text += ')';
    return text;
}

std::string TypesAndFlag(int adTypes, bool flag) {
    return std::to_string(adTypes) + ", " + Flag(flag);
}

// A fill rate outside 0..1 (or not a number) is held to the nearest sensible one.
float ClampFill(float fillRate) {
    // NaN fails the comparison and becomes 0, as -0.5 does; 1.5 becomes 1.
    return fillRate >= 0.0f ? std::min(fillRate, 1.0f) : 0.0f;
}

}  // namespace

// Members are initialised in the order the header declares them: recordLimit_ reads the parameter
// before it is moved from, and random_ reads the seed from settings_ after the move. recordLimit_
// is a separate copy so that Record can use it without taking state_.
AdLocalService::AdLocalService(Settings settings)
    : recordLimit_(settings.recordLimit),
      settings_(std::move(settings)),
      random_(settings_.seed ? Random(*settings_.seed) : Random::FromClock()) {
    settings_.fillRate = ClampFill(settings_.fillRate);
}

AdLocalService::~AdLocalService() {
    // Clears the slot only while it still points here, so a service installed later stays in
    // place.
    if (AdService::Shared() == this) {
        AdService::SetShared(nullptr);
    }
}

// Turns a mask into formats, each at most once and in a fixed order. Mask 135 gives banner,
// interstitial and rewarded video; mask 24 (bottom and top) gives a single banner; 0 gives none.
std::vector<AdLocalService::Format> AdLocalService::FormatsIn(int adTypes) {
    std::vector<Format> formats;
    if (adTypes & kBannerTypes) {
        formats.push_back(kBanner);
    }
    if (adTypes & AdTypeCode::Interstitial) {
        formats.push_back(kInterstitial);
    }
    if (adTypes & AdTypeCode::RewardedVideo) {
        formats.push_back(kRewardedVideo);
    }
    return formats;
}

void AdLocalService::Record(std::string call) {
    std::lock_guard<std::mutex> lock(recordMutex_);
    // The observer runs with recordMutex_ held, which keeps its order equal to the record's. It
    // must not call back into anything that records or reads calls, because the mutex is not
    // recursive. It comes before the push because the string is moved there.
    if (observer_) {
        observer_(call);
    }
    calls_.push_back(std::move(call));
    // With a limit of 2, the calls a, b, c leave b, c. A limit of 0 keeps nothing, yet the
    // observer has still been told.
    while (calls_.size() > recordLimit_) {
        calls_.pop_front();
    }
}

std::vector<std::string> AdLocalService::calls() const {
    std::lock_guard<std::mutex> lock(recordMutex_);
    return {calls_.begin(), calls_.end()};
}

void AdLocalService::ClearCalls() {
    std::lock_guard<std::mutex> lock(recordMutex_);
    calls_.clear();
}

void AdLocalService::SetCallObserver(std::function<void(const std::string&)> observer) {
    std::lock_guard<std::mutex> lock(recordMutex_);
    observer_ = std::move(observer);
}

std::optional<AdLocalService::Initialization> AdLocalService::lastInitialization() const {
    std::lock_guard<std::mutex> lock(recordMutex_);
    return lastInitialization_;
}

// Settings: recorded; the local service plays the same ads whatever they say.
void AdLocalService::DisableNetwork(std::string_view network) {
    Record(Call("DisableNetwork", std::string(network)));
}
void AdLocalService::SetTesting(bool testing) {
    Record(Call("SetTesting", Flag(testing)));
}
void AdLocalService::SetLogLevel(AdLogLevel level) {
    Record(Call("SetLogLevel", std::string(AdLogLevelName(level))));
}
void AdLocalService::SetUserGender(AdUserGender gender) {
    Record(Call("SetUserGender", std::string(AdUserGenderName(gender))));
}
void AdLocalService::DisableLocationPermissionCheck() {
    Record(Call("DisableLocationPermissionCheck"));
}
void AdLocalService::SetTriggerOnLoadedOnPrecache(int adTypes, bool flag) {
    Record(Call("SetTriggerOnLoadedOnPrecache", TypesAndFlag(adTypes, flag)));
}
void AdLocalService::SetSmartBanners(bool flag) {
    Record(Call("SetSmartBanners", Flag(flag)));
}
void AdLocalService::SetBannerAnimation(bool flag) {
    Record(Call("SetBannerAnimation", Flag(flag)));
}
void AdLocalService::SetTabletBanners(bool flag) {
    Record(Call("SetTabletBanners", Flag(flag)));
}
void AdLocalService::SetBannerBackground(bool flag) {
    Record(Call("SetBannerBackground", Flag(flag)));
}
void AdLocalService::SetChildDirectedTreatment(bool flag) {
    Record(Call("SetChildDirectedTreatment", Flag(flag)));
}
void AdLocalService::MuteVideosIfCallsMuted(bool flag) {
    Record(Call("MuteVideosIfCallsMuted", Flag(flag)));
}
void AdLocalService::SetSharedAdsInstanceAcrossActivities(bool flag) {
    Record(Call("SetSharedAdsInstanceAcrossActivities", Flag(flag)));
}
void AdLocalService::SetUseSafeArea(bool flag) {
    Record(Call("SetUseSafeArea", Flag(flag)));
}

// Changes only what later steps decide: it neither starts a load nor cancels one. The flag starts
// out true, so switching it off before Initialize is what prevents the first automatic load.
void AdLocalService::SetAutoCache(int adTypes, bool autoCache) {
    Record(Call("SetAutoCache", TypesAndFlag(adTypes, autoCache)));
    std::lock_guard<std::mutex> lock(state_);
    for (Format f : FormatsIn(adTypes)) {
        formats_[f].autoCache = autoCache;
    }
}

void AdLocalService::Initialize(const std::string& appKey, int adTypes, const Consent& consent) {
    Record(Call("Initialize", std::to_string(adTypes) + ", consent " +
                                  std::string(ConsentStatusName(consent.status()))));
    {
        std::lock_guard<std::mutex> lock(recordMutex_);
        // On this path hasConsent is true whatever the status; the status itself is kept in
        // consent. The inner block releases recordMutex_ before state_ is taken, so the two are
        // not held together.
        lastInitialization_ = Initialization{appKey, adTypes, consent, true};
    }
    std::lock_guard<std::mutex> lock(state_);
    InitializeLocked(adTypes);
}

void AdLocalService::Initialize(const std::string& appKey, int adTypes, bool hasConsent) {
    Record(Call("Initialize", std::to_string(adTypes) + ", " + Flag(hasConsent)));
    {
        std::lock_guard<std::mutex> lock(recordMutex_);
        lastInitialization_ = Initialization{appKey, adTypes, std::nullopt, hasConsent};
    }
    std::lock_guard<std::mutex> lock(state_);
    InitializeLocked(adTypes);
}

// Called with state_ held. A repeated call adds its types to the enabled ones, and StartLoadLocked
// ignores formats already loading or loaded, so no load is doubled.
void AdLocalService::InitializeLocked(int adTypes) {
    initialized_ = true;
    enabledTypes_ |= adTypes;
    for (Format f : FormatsIn(adTypes)) {
        FormatState& s = formats_[f];
        // Catches up on requests made before the start: a Cache call left cacheRequested, a banner
        // Show left bannerWanted_. With automatic caching off, Show(4) followed by Initialize for
        // type 4 therefore still loads the banner, and FinishLoad then makes it visible.
        const bool wanted = s.autoCache || s.cacheRequested || (f == kBanner && bannerWanted_);
        s.cacheRequested = false;
        if (wanted) {
            StartLoadLocked(f, settings_.delaySeconds);
        }
    }
}

bool AdLocalService::initialized() const {
    std::lock_guard<std::mutex> lock(state_);
    return initialized_;
}

// Starts at most one load per format. The load carries the generation it was started with, which
// FinishLoad compares with the current one to recognise an answer that Destroy has cancelled.
void AdLocalService::StartLoadLocked(Format format, double delay) {
    FormatState& s = formats_[format];
    if (s.loading || s.loaded) {
        return;
    }
    s.loading = true;
    const uint64_t generation = ++s.generation;
    worker_.Post(delay, [this, format, generation] { FinishLoad(format, generation); });
}

// Runs on the worker in two phases: the state is settled under state_, then the listener is told
// under delivery_ alone. A callback thus finds the new state in place and can call Show or
// IsLoaded without blocking on its own thread.
void AdLocalService::FinishLoad(Format format, uint64_t generation) {
    bool filled = false;
    bool bannerShown = false;
    {
        std::lock_guard<std::mutex> lock(state_);
        FormatState& s = formats_[format];
        // Checking loading alone would not do. A load starts as generation 1, Destroy raises it to
        // 2 and a new load to 3; when the first answer arrives, loading is true again, but 1
        // differs from 3 and it is dropped.
        if (!s.loading || s.generation != generation) {
            return;  // destroyed while loading
        }
        s.loading = false;
        // Drawn only for answers that count, so a cancelled load takes no value from the seeded
        // sequence.
        filled = random_.Value() < settings_.fillRate;
        s.loaded = filled;
        // A banner that is already visible, for example one reloaded after Expire, is not
        // announced as shown a second time.
        if (filled && format == kBanner && bannerWanted_ && !display_.bannerVisible) {
            display_.bannerVisible = true;
            bannerShown = true;
        }
        // Works because loading and loaded are both false by now; otherwise StartLoadLocked would
        // return at once. The retry is scheduled before the failure is reported.
        if (!filled && s.autoCache && settings_.retrySeconds > 0.0) {
            StartLoadLocked(format, settings_.retrySeconds);
        }
    }
    std::lock_guard<std::recursive_mutex> lock(delivery_);
    switch (format) {
        case kBanner:
            if (bannerListener_) {
                if (filled) {
                    bannerListener_->OnBannerLoaded(settings_.bannerHeight, false);
                } else {
                    bannerListener_->OnBannerFailedToLoad();
                }
            }
            // The listener is tested again because its loaded callback may have removed it;
            // delivery_ is recursive and lets that happen on this thread.
            if (bannerShown && bannerListener_) {
                bannerListener_->OnBannerShown();
            }
            break;
        case kInterstitial:
            if (interstitialListener_) {
                if (filled) {
                    interstitialListener_->OnInterstitialLoaded(false);
                } else {
                    interstitialListener_->OnInterstitialFailedToLoad();
                }
            }
            break;
        case kRewardedVideo:
            if (rewardedVideoListener_) {
                if (filled) {
                    rewardedVideoListener_->OnRewardedVideoLoaded(false);
                } else {
                    rewardedVideoListener_->OnRewardedVideoFailedToLoad();
                }
            }
            break;
        case kFormatCount:
            break;
    }
}

// Queues a callback for the worker, so callers may hold state_. The delivery looks up the listener
// when it runs, not when it is queued: after a replacement the new listener gets it, and after a
// removal nobody does.
void AdLocalService::Deliver(double delaySeconds, Delivery delivery) {
    worker_.Post(delaySeconds, [this, delivery = std::move(delivery)] {
        std::lock_guard<std::recursive_mutex> lock(delivery_);
        delivery(*this);
    });
}

// Handles one format per call, with banners first, then the interstitial, then the video. Mask 135
// therefore touches only the banner, and 131 only the interstitial. A refused full-screen show
// also posts a show-failed callback; a banner that is not ready just answers false.
bool AdLocalService::Show(int adTypes) {
    Record(Call("Show", std::to_string(adTypes)));
    std::lock_guard<std::mutex> lock(state_);
    if (adTypes & kBannerTypes) {
        // A banner asked for before it is ready shows as soon as it has loaded.
        bannerWanted_ = true;
        // bannerWanted_ is set before this test so that a Show made too early is remembered for
        // Initialize.
        FormatState& s = formats_[kBanner];
        if (!initialized_ || !(enabledTypes_ & AdTypeCode::Banner)) {
            return false;
        }
        if (display_.bannerVisible) {
            return true;
        }
        // The answer is false although the banner will appear by itself once a load is filled. If
        // a load is already under way, no second one is started.
        if (!s.loaded) {
            StartLoadLocked(kBanner, settings_.delaySeconds);
            return false;
        }
        display_.bannerVisible = true;
        Deliver(0.0, [](AdLocalService& self) {
            if (self.bannerListener_) {
                self.bannerListener_->OnBannerShown();
            }
        });
        return true;
    }
    const bool interstitial = (adTypes & AdTypeCode::Interstitial) != 0;
    const bool video = (adTypes & AdTypeCode::RewardedVideo) != 0;
    if (!interstitial && !video) {
        return false;
    }
    const Format format = interstitial ? kInterstitial : kRewardedVideo;
    FormatState& s = formats_[format];
    // Interstitial and video share the screen, so either one blocks the other. The loaded ad is
    // kept in that case and can be shown later.
    const bool fullScreenBusy = display_.interstitialShowing || display_.rewardedVideoShowing;
    if (!initialized_ || !s.loaded || fullScreenBusy) {
        Deliver(0.0, [interstitial](AdLocalService& self) {
            if (interstitial && self.interstitialListener_) {
                self.interstitialListener_->OnInterstitialShowFailed();
            } else if (!interstitial && self.rewardedVideoListener_) {
                self.rewardedVideoListener_->OnRewardedVideoShowFailed();
            }
        });
        return false;
    }
    // A full-screen ad is used up by showing it, unlike a banner, which stays loaded and can be
    // hidden and shown again without a new load.
    s.loaded = false;
    if (interstitial) {
        display_.interstitialShowing = true;
        Deliver(0.0, [](AdLocalService& self) {
            if (self.interstitialListener_) {
                self.interstitialListener_->OnInterstitialShown();
            }
        });
    } else {
        display_.rewardedVideoShowing = true;
        // Only Advance counts this down; without it the video stays up until it is skipped.
        display_.rewardedVideoSecondsLeft = settings_.videoSeconds;
        Deliver(0.0, [](AdLocalService& self) {
            if (self.rewardedVideoListener_) {
                self.rewardedVideoListener_->OnRewardedVideoShown();
            }
        });
    }
    return true;
}

void AdLocalService::Hide(int adTypes) {
    Record(Call("Hide", std::to_string(adTypes)));
    // Only banners can be hidden; full-screen ads end through the close, skip and Advance methods.
    // A load under way continues, but with bannerWanted_ cleared its answer no longer puts the
    // banner on screen.
    if (adTypes & kBannerTypes) {
        std::lock_guard<std::mutex> lock(state_);
        bannerWanted_ = false;
        display_.bannerVisible = false;
    }
}

bool AdLocalService::IsLoaded(int adTypes) {
    Record(Call("IsLoaded", std::to_string(adTypes)));
    std::lock_guard<std::mutex> lock(state_);
    // One loaded format in the mask is enough. A full-screen ad being shown no longer counts,
    // since Show has cleared its flag.
    for (Format f : FormatsIn(adTypes)) {
        if (formats_[f].loaded) {
            return true;
        }
    }
    return false;
}

void AdLocalService::Cache(int adTypes) {
    Record(Call("Cache", std::to_string(adTypes)));
    std::lock_guard<std::mutex> lock(state_);
    for (Format f : FormatsIn(adTypes)) {
        // Before the start the wish is only noted; it waits until an Initialize call names the
        // format.
        if (!initialized_) {
            formats_[f].cacheRequested = true;
        } else {
            StartLoadLocked(f, settings_.delaySeconds);
        }
    }
}

// Drops loaded ads and pending loads without a callback and starts no new load, even with
// automatic caching on. A full-screen ad already on screen keeps playing.
void AdLocalService::Destroy(int adTypes) {
    Record(Call("Destroy", std::to_string(adTypes)));
    std::lock_guard<std::mutex> lock(state_);
    for (Format f : FormatsIn(adTypes)) {
        // A load under way is forgotten: its answer is dropped.
        formats_[f].loading = false;
        ++formats_[f].generation;
        formats_[f].loaded = false;
        formats_[f].cacheRequested = false;
        if (f == kBanner) {
            bannerWanted_ = false;
            display_.bannerVisible = false;
        }
    }
}

// Waits for delivery_ without holding state_. A callback running on the worker may itself need
// state_ to finish, so holding it here would leave both threads waiting.
void AdLocalService::SetBannerCallbacks(AdBannerListener* listener) {
    Record(Call("SetBannerCallbacks", listener ? "listener" : "none"));
    std::lock_guard<std::recursive_mutex> lock(delivery_);
    bannerListener_ = listener;
}

void AdLocalService::SetInterstitialCallbacks(AdInterstitialListener* listener) {
    Record(Call("SetInterstitialCallbacks", listener ? "listener" : "none"));
    std::lock_guard<std::recursive_mutex> lock(delivery_);
    interstitialListener_ = listener;
}

void AdLocalService::SetRewardedVideoCallbacks(AdRewardedVideoListener* listener) {
    Record(Call("SetRewardedVideoCallbacks", listener ? "listener" : "none"));
    std::lock_guard<std::recursive_mutex> lock(delivery_);
    rewardedVideoListener_ = listener;
}

AdLocalService::Display AdLocalService::display() const {
    std::lock_guard<std::mutex> lock(state_);
    return display_;
}

void AdLocalService::ClickBanner() {
    std::lock_guard<std::mutex> lock(state_);
    if (!display_.bannerVisible) {
        return;
    }
    Deliver(0.0, [](AdLocalService& self) {
        if (self.bannerListener_) {
            self.bannerListener_->OnBannerClicked();
        }
    });
}

// Called with state_ held, after a close and also after an expiry. The caller must have cleared
// loaded first, or StartLoadLocked does nothing; Show has done so for an ad that was on screen.
void AdLocalService::ReloadAfterCloseLocked(Format format) {
    if (formats_[format].autoCache) {
        StartLoadLocked(format, settings_.delaySeconds);
    }
}

// The showing flag is tested and cleared under one lock, so a second close does nothing and each
// show yields a single closed callback.
void AdLocalService::CloseInterstitial() {
    std::lock_guard<std::mutex> lock(state_);
    if (!display_.interstitialShowing) {
        return;
    }
    display_.interstitialShowing = false;
    Deliver(0.0, [](AdLocalService& self) {
        if (self.interstitialListener_) {
            self.interstitialListener_->OnInterstitialClosed();
        }
    });
    ReloadAfterCloseLocked(kInterstitial);
}

void AdLocalService::ClickInterstitial() {
    std::lock_guard<std::mutex> lock(state_);
    if (!display_.interstitialShowing) {
        return;
    }
    Deliver(0.0, [](AdLocalService& self) {
        if (self.interstitialListener_) {
            self.interstitialListener_->OnInterstitialClicked();
        }
    });
}

void AdLocalService::ClickRewardedVideo() {
    std::lock_guard<std::mutex> lock(state_);
    if (!display_.rewardedVideoShowing) {
        return;
    }
    Deliver(0.0, [](AdLocalService& self) {
        if (self.rewardedVideoListener_) {
            self.rewardedVideoListener_->OnRewardedVideoClicked();
        }
    });
}

// Clearing the flag here also stops Advance, so a skipped video cannot finish later and pay the
// reward. In the same way, a skip that comes after the countdown has ended has no effect.
void AdLocalService::SkipRewardedVideo() {
    std::lock_guard<std::mutex> lock(state_);
    if (!display_.rewardedVideoShowing) {
        return;
    }
    display_.rewardedVideoShowing = false;
    display_.rewardedVideoSecondsLeft = 0.0f;
    Deliver(0.0, [](AdLocalService& self) {
        if (self.rewardedVideoListener_) {
            self.rewardedVideoListener_->OnRewardedVideoClosed(false);
        }
    });
    ReloadAfterCloseLocked(kRewardedVideo);
}

void AdLocalService::Advance(float dt) {
    std::lock_guard<std::mutex> lock(state_);
    // Written as !(dt > 0) so that NaN is refused along with zero and negative steps; a NaN would
    // otherwise spoil the countdown for good.
    if (!display_.rewardedVideoShowing || !(dt > 0.0f)) {
        return;
    }
    // With 5 seconds and steps of 2 the rest goes 3, 1, -1; the third step ends the video and the
    // rest is set to 0, so the display does not keep a negative time.
    display_.rewardedVideoSecondsLeft -= dt;
    if (display_.rewardedVideoSecondsLeft > 0.0f) {
        return;
    }
    display_.rewardedVideoShowing = false;
    display_.rewardedVideoSecondsLeft = 0.0f;
    // The reward is copied now, under state_, because the delivery runs later without that lock.
    Deliver(0.0,
            [amount = settings_.rewardAmount, name = settings_.rewardName](AdLocalService& self) {
                if (self.rewardedVideoListener_) {
                    self.rewardedVideoListener_->OnRewardedVideoFinished(amount, name);
                    self.rewardedVideoListener_->OnRewardedVideoClosed(true);
                }
            });
    ReloadAfterCloseLocked(kRewardedVideo);
}

// Touches only loaded ads; a load under way goes on. A visible banner stays on screen, since only
// its loaded flag is cleared.
void AdLocalService::Expire(int adTypes) {
    std::lock_guard<std::mutex> lock(state_);
    for (Format f : FormatsIn(adTypes)) {
        if (!formats_[f].loaded) {
            continue;
        }
        formats_[f].loaded = false;
        Deliver(0.0, [f](AdLocalService& self) {
            if (f == kBanner && self.bannerListener_) {
                self.bannerListener_->OnBannerExpired();
            } else if (f == kInterstitial && self.interstitialListener_) {
                self.interstitialListener_->OnInterstitialExpired();
            } else if (f == kRewardedVideo && self.rewardedVideoListener_) {
                self.rewardedVideoListener_->OnRewardedVideoExpired();
            }
        });
        ReloadAfterCloseLocked(f);
    }
}

// Also applies to loads already under way, because FinishLoad reads the rate when the answer is
// due.
void AdLocalService::SetFillRate(float fillRate) {
    std::lock_guard<std::mutex> lock(state_);
    settings_.fillRate = ClampFill(fillRate);
}

// Applies to loads started from now on; those already posted keep the delay they were given.
void AdLocalService::SetDelay(double delaySeconds) {
    std::lock_guard<std::mutex> lock(state_);
    settings_.delaySeconds = delaySeconds;
}

}  // namespace aq
