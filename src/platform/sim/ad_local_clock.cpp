#include "platform/sim/ad_local_clock.hpp"

#include "platform/sim/ad_local_service.hpp"

namespace aq {

void AdLocalClock::Update(float dt) {
    if (service) {
        service->Advance(dt);
    }
}

}  // namespace aq
