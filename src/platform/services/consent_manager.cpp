#include "platform/services/consent_manager.hpp"

#include <atomic>

namespace aq {
namespace {

std::atomic<ConsentManager*>& ConsentSlot() {
    static std::atomic<ConsentManager*> slot{nullptr};
    return slot;
}

}  // namespace

ConsentManager* ConsentManager::Shared() {
    return ConsentSlot().load(std::memory_order_acquire);
}

void ConsentManager::SetShared(ConsentManager* manager) {
    ConsentSlot().store(manager, std::memory_order_release);
}

}  // namespace aq
