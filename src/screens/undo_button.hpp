#pragma once
// The undo button (or, with `redo`, the redo button): usable while the level in play has a
// turn to undo (to redo).

#include "platform/engine/component.hpp"

namespace aq {

class Button;
class LevelManager;

class UndoButton : public Component {
  public:
    Button* button = nullptr;
    LevelManager* levelManager = nullptr;
    bool redo = false;

  protected:
    void Update(float dt) override;
};

}  // namespace aq
