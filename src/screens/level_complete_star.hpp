#pragma once
// The star of the level-complete window: shown when the window's slide ends on a level with no
// open pipe end, and hidden whenever it stops being shown, so each opening starts without it.

#include "platform/engine/component.hpp"

namespace aq {

class GameObject;
class RectTransform;

class LevelCompleteStar : public Component {
  public:
    RectTransform* thisTransform = nullptr;
    GameObject* thisGameObject = nullptr;

    void ShowStar();

  protected:
    void OnDisable() override;
};

}  // namespace aq
