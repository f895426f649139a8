/*
 * Keeps a pointer to the sink in use and falls back to one that drops what it is given.
 */
#include "platform/services/analytics_service.hpp"

namespace aq {
namespace {

class DroppingAnalyticsService : public AnalyticsService {
  public:
    void ReportEvent(std::string_view, const AnalyticsParams&) override {}
};

DroppingAnalyticsService& Dropping() {
    // Built on first use, so Instance() has a target even during static initialisation.
    static DroppingAnalyticsService service;
    return service;
}

AnalyticsService* current = nullptr;

}  // namespace

AnalyticsService& AnalyticsService::Instance() {
    return current ? *current : Dropping();
}

void AnalyticsService::SetInstance(AnalyticsService* service) {
    current = service;
}

}  // namespace aq
