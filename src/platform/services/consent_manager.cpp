#include "platform/services/consent_manager.hpp"

#include <atomic>

namespace aq {
namespace {

std::atomic<ConsentManager*>& SharedSlot() {
    static std::atomic<ConsentManager*> slot{nullptr};
    return slot;
}

}  // namespace

ConsentManager* ConsentManager::Shared() {
    return SharedSlot().load(std::memory_order_acquire);
}

void ConsentManager::SetShared(ConsentManager* manager) {
    SharedSlot().store(manager, std::memory_order_release);
}

}  // namespace aq
