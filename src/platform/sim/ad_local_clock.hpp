#pragma once
// Puts the local ad service on the game's clock: each frame it advances what the service
// plays (the rewarded video's countdown) by the frame's time. One in the scene.

#include "platform/engine/component.hpp"

namespace aq {

class AdLocalService;

class AdLocalClock : public Component {
  public:
    // Not owned; null advances nothing.
    AdLocalService* service = nullptr;

  protected:
    void Update(float dt) override;
};

}  // namespace aq
