#pragma once
// Lets the player go on to the next level once the current one has a record.
// Check has to run after each level start and each completion, where that can change.

#include "platform/engine/component.hpp"

namespace aq {

class Button;

class NextLevelButton : public Component {
  public:
    Button* button = nullptr;

    void Check();
};

}  // namespace aq
