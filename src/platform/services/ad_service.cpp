#include "platform/services/ad_service.hpp"

#include <atomic>

namespace aq {
namespace {

std::atomic<AdService*>& SharedSlot() {
    static std::atomic<AdService*> slot{nullptr};
    return slot;
}

}  // namespace

AdService* AdService::Shared() {
    return SharedSlot().load(std::memory_order_acquire);
}

void AdService::SetShared(AdService* service) {
    SharedSlot().store(service, std::memory_order_release);
}

std::string_view AdLogLevelName(AdLogLevel level) {
    switch (level) {
        case AdLogLevel::debug:
            return "debug";
        case AdLogLevel::verbose:
            return "verbose";
        case AdLogLevel::none:
            break;
    }
    return "none";
}

std::string_view AdUserGenderName(AdUserGender gender) {
    switch (gender) {
        case AdUserGender::female:
            return "female";
        case AdUserGender::male:
            return "male";
        case AdUserGender::other:
            break;
    }
    return "other";
}

}  // namespace aq
