#pragma once
// The analytics service as the game sees it: one shared instance that reports named events,
// each with an ordered list of text parameters. The real service is not on this platform;
// the app sets a local sink (events.jsonl), tests set a recorder. Main thread only.

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace aq {

// Key/value pairs in the order they were added; the order is part of what a report means.
using AnalyticsParams = std::vector<std::pair<std::string, std::string>>;

class AnalyticsService {
  public:
    virtual ~AnalyticsService() = default;

    virtual void ReportEvent(std::string_view eventName, const AnalyticsParams& params) = 0;

    // The instance in use. Until the app sets one, events are dropped: a run that has not
    // chosen where events go keeps none.
    static AnalyticsService& Instance();
    // Not owned; the caller keeps it alive while it is set. nullptr restores the default.
    static void SetInstance(AnalyticsService* service);
};

}  // namespace aq
