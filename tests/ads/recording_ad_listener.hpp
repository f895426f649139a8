/*
 * Turns the callbacks of three ad listener interfaces into one ordered list of text lines that can
 * be read back while callbacks still arrive. Each callback hands its line to Add, which appends it
 * under the mutex the readers also take, so lines from different threads stand in the order they
 * got the lock. No method removes lines, so counts cover the object's whole life.
 */
#pragma once
// Writes down every ad callback, from whichever thread the service calls on, one line each
// ("banner clicked", "video closed finished", ...).

#include <mutex>
#include <set>
#include <string>
#include <vector>

#include "platform/services/ad_listeners.hpp"

namespace aq {

class RecordingAdListener : public AdBannerListener,
                            public AdInterstitialListener,
                            public AdRewardedVideoListener {
  public:
    // Returns a copy made under the lock, so the caller can walk it while other threads go on
    // adding lines.
    std::vector<std::string> lines() const {
        std::lock_guard<std::mutex> lock(mutex_);
        return lines_;
    }
    // The lines that are one of `kinds`, in order.
    std::vector<std::string> LinesAmong(const std::set<std::string>& kinds) const {
        std::lock_guard<std::mutex> lock(mutex_);
        std::vector<std::string> out;
        for (const auto& l : lines_) {
            if (kinds.count(l) != 0) {
                out.push_back(l);
            }
        }
        return out;
    }
    // Only whole lines match: after "video closed finished" and "video closed", Count("video
    // closed") gives 1, not 2.
    int Count(const std::string& what) const {
        std::lock_guard<std::mutex> lock(mutex_);
        int n = 0;
        for (const auto& l : lines_) {
            n += l == what ? 1 : 0;
        }
        return n;
    }

    void OnBannerLoaded(int, bool) override { Add("banner loaded"); }
    void OnBannerFailedToLoad() override { Add("banner failed"); }
    void OnBannerShown() override { Add("banner shown"); }
    void OnBannerClicked() override { Add("banner clicked"); }
    void OnBannerExpired() override { Add("banner expired"); }
    void OnInterstitialLoaded(bool) override { Add("interstitial loaded"); }
    void OnInterstitialFailedToLoad() override { Add("interstitial failed"); }
    void OnInterstitialShowFailed() override { Add("interstitial show failed"); }
    void OnInterstitialShown() override { Add("interstitial shown"); }
    void OnInterstitialClosed() override { Add("interstitial closed"); }
    void OnInterstitialClicked() override { Add("interstitial clicked"); }
    void OnInterstitialExpired() override { Add("interstitial expired"); }
    void OnRewardedVideoLoaded(bool) override { Add("video loaded"); }
    void OnRewardedVideoFailedToLoad() override { Add("video failed"); }
    void OnRewardedVideoShowFailed() override { Add("video show failed"); }
    void OnRewardedVideoShown() override { Add("video shown"); }
    void OnRewardedVideoFinished(double, const std::string&) override { Add("video finished"); }
    // The flag is the one callback argument that reaches the record, so finding every close means
    // asking for both lines.
    void OnRewardedVideoClosed(bool finished) override {
        Add(finished ? "video closed finished" : "video closed");
    }
    void OnRewardedVideoExpired() override { Add("video expired"); }
    void OnRewardedVideoClicked() override { Add("video clicked"); }

  private:
    // Locks the non-recursive mutex itself, so a method already holding it must not call this.
    void Add(std::string line) {
        std::lock_guard<std::mutex> lock(mutex_);
        lines_.push_back(std::move(line));
    }
    // Mutable so that the const readers can lock it.
    mutable std::mutex mutex_;
    std::vector<std::string> lines_;
};

}  // namespace aq
