#pragma once
// One ordered record of log lines and of the calls made on the local ad service and consent
// manager, from whichever thread they come.

#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/log.hpp"
#include "platform/sim/ad_local_service.hpp"
#include "platform/sim/consent_local_manager.hpp"

namespace aq {

class AdTestTimeline : public LogSink {
  public:
    AdTestTimeline() { AddLogSink(this); }
    ~AdTestTimeline() override { RemoveLogSink(this); }

    void Watch(AdLocalService& ads) {
        ads.SetCallObserver([this](const std::string& call) { Add("ads " + call); });
    }
    void Watch(ConsentLocalManager& consent) {
        consent.SetCallObserver([this](const std::string& call) { Add("consent " + call); });
    }
    void Write(std::string_view line) override { Add("log " + std::string(line)); }

    std::vector<std::string> entries() const {
        std::lock_guard<std::mutex> lock(mutex_);
        return entries_;
    }
    void Clear() {
        std::lock_guard<std::mutex> lock(mutex_);
        entries_.clear();
    }

  private:
    void Add(std::string entry) {
        std::lock_guard<std::mutex> lock(mutex_);
        entries_.push_back(std::move(entry));
    }

    mutable std::mutex mutex_;
    std::vector<std::string> entries_;
};

}  // namespace aq
