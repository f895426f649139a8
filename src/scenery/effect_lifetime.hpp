#pragma once
// Removes a one-shot effect (a firework) once it is over: when no particle effect in the
// object's subtree is emitting or has a live dot any more, the object destroys itself.

#include "platform/engine/component.hpp"

namespace aq {

class EffectLifetime : public Component {
  protected:
    void Update(float dt) override;
};

}  // namespace aq
