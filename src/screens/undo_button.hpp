#pragma once
// The undo button: usable while the level in play has a turn to undo.

#include "platform/engine/component.hpp"

namespace aq {

class Button;
class LevelManager;

class UndoButton : public Component {
  public:
    Button* button = nullptr;
    LevelManager* levelManager = nullptr;

  protected:
    void Update(float dt) override;
};

}  // namespace aq
