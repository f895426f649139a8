#pragma once
// Lets the player go back only to a level that has a record.
// Check has to run after each level start and each completion, where that can change.

#include "platform/engine/component.hpp"

namespace aq {

class Button;

class PrevLevelButton : public Component {
  public:
    Button* button = nullptr;

    void Check();
};

}  // namespace aq
