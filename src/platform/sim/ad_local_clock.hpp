#pragma once
// Puts the local ad service on the game's clock: each frame it advances what the service
// plays (the rewarded video's countdown) by the game time since the last, and asks for the
// frame at which the countdown next changes. One in the scene.

#include "platform/engine/component.hpp"

namespace aq {

class AdLocalService;

class AdLocalClock : public Component {
  public:
    // Not owned; null advances nothing.
    AdLocalService* service = nullptr;

  protected:
    void Update(float dt) override;

  private:
    // The game time of the last frame seen; negative before the first.
    double seen_ = -1.0;
};

}  // namespace aq
