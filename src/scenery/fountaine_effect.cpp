#include "scenery/fountaine_effect.hpp"

#include "platform/render/particle_system.hpp"

namespace aq {

void FountaineEffect::ChangeColor(Color color) {
    for (ParticleSystem* effect : effects) {
        if (effect) {
            effect->startColor = {color.r, color.g, color.b, effect->startColor.a};
        }
    }
}

}  // namespace aq
