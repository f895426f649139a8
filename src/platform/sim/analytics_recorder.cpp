#include "platform/sim/analytics_recorder.hpp"

namespace aq {

void AnalyticsRecorder::ReportEvent(std::string_view eventName, const AnalyticsParams& params) {
    events_.push_back(AnalyticsEvent{std::string(eventName), params});
}

}  // namespace aq
