#include "ads/ad_bridge.hpp"

#include <utility>

#include "platform/engine/engine.hpp"
#include "platform/base/log.hpp"
#include "platform/engine/main_thread_dispatcher.hpp"
#include "platform/services/ad_service.hpp"

namespace aq {

AdBridge::AdBridge() : self_(std::make_shared<AdBridge*>(this)) {}

AdBridge::~AdBridge() {
    Retire();
}

void AdBridge::HandOver(const char* name, Coroutine routine) {
    // The dispatcher keeps copyable work; the routine moves along in a shared box.
    auto box = std::make_shared<Coroutine>(std::move(routine));
    MainThreadDispatcher::Instance().Enqueue([self = self_, box, name] {
        if (AdBridge* bridge = *self) {
            bridge->engine().StartCoroutine(std::move(*box), name);
        }
    });
}

AdService* AdBridge::Service() {
    AdService* service = AdService::Shared();
    if (!service) {
        Log("ad service is not set up");
    }
    return service;
}

void AdBridge::Retire() {
    *self_ = nullptr;
}

}  // namespace aq
