#pragma once
// Keeps every reported event in memory, in order; for tests.

#include <string>
#include <vector>

#include "platform/services/analytics_service.hpp"

namespace aq {

struct AnalyticsEvent {
    std::string name;
    AnalyticsParams params;
    bool operator==(const AnalyticsEvent&) const = default;
};

class AnalyticsRecorder : public AnalyticsService {
  public:
    void ReportEvent(std::string_view eventName, const AnalyticsParams& params) override;

    const std::vector<AnalyticsEvent>& events() const { return events_; }
    void Clear() { events_.clear(); }

  private:
    std::vector<AnalyticsEvent> events_;
};

}  // namespace aq
