#pragma once
// Recolours a group of particle effects (the water fountains) to the level's water colour.

#include <vector>

#include "platform/base/math.hpp"
#include "platform/engine/component.hpp"

namespace aq {

class ParticleSystem;

class FountaineEffect : public Component {
  public:
    std::vector<ParticleSystem*> effects;

    // Every effect takes the colour's red, green and blue and keeps its own alpha.
    void ChangeColor(Color color);
};

}  // namespace aq
