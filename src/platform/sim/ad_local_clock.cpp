#include "platform/sim/ad_local_clock.hpp"

#include "platform/engine/engine.hpp"
#include "platform/sim/ad_local_service.hpp"

namespace aq {

void AdLocalClock::Update(float dt) {
    if (service) {
        service->Advance(dt);
        // The countdown runs on game time, so frames must run while a video plays.
        if (service->display().rewardedVideoShowing) {
            engine().RequestFrame();
        }
    }
}

}  // namespace aq
