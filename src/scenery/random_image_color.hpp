#pragma once
// Gives the interface image on its object a random bright colour when it first becomes active.

#include "platform/engine/component.hpp"

namespace aq {

class RandomImageColor : public Component {
  protected:
    // Without an Image on the object it does nothing.
    void Start() override;
};

}  // namespace aq
