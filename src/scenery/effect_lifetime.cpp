#include "scenery/effect_lifetime.hpp"

#include "platform/engine/game_object.hpp"
#include "platform/render/particle_system.hpp"

namespace aq {

void EffectLifetime::Update(float /*dt*/) {
    for (const ParticleSystem* effect : gameObject()->GetComponentsInChildren<ParticleSystem>()) {
        if (effect->isEmitting() || effect->particleCount() > 0) {
            return;
        }
    }
    Destroy(gameObject());
}

}  // namespace aq
