#pragma once
// The in-game menu's commands. For now the two hint commands: the hint button, and the offer
// panel's button that asks for a rewarded video.

#include "platform/component.hpp"

namespace aq {

class GameObject;
class LevelManager;

class MenuManager : public Component {
  public:
    LevelManager* levelManager = nullptr;

    // With hints left, uses one; with none, shows the offer panel `gO` instead.
    void QuestionButtonClick(GameObject* gO);
    // Announces that a rewarded video is wanted (buttons that follow it lock), then hides the
    // offer panel `gO`.
    void QuestionShopButtonClick(GameObject* gO);
};

}  // namespace aq
