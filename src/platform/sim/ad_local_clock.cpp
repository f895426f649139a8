#include "platform/sim/ad_local_clock.hpp"

#include <cmath>

#include "platform/engine/engine.hpp"
#include "platform/sim/ad_local_service.hpp"

namespace aq {

void AdLocalClock::Update(float /*dt*/) {
    // The clock's difference, not the frame's step: time that passed without frames counts.
    const double now = engine().time();
    const double passed = seen_ >= 0.0 ? now - seen_ : 0.0;
    seen_ = now;
    if (!service) {
        return;
    }
    service->Advance(static_cast<float>(passed));
    const AdLocalService::Display d = service->display();
    if (d.rewardedVideoShowing) {
        // The countdown shows whole seconds: the next frame that shows something new is when
        // the seconds left next pass a whole number (or the video ends).
        const double left = static_cast<double>(d.rewardedVideoSecondsLeft);
        double step = left - std::floor(left);
        if (step < 1e-3) {
            step += 1.0;
        }
        engine().WakeAt(now + std::min(step, left));
    }
}

}  // namespace aq
