#pragma once
// The in-game menu's commands, called by interface controls and hooks that the scene binds:
// menu panels, quitting, the level commands, the menu's sound toggle, the privacy policy, the
// level-complete window and the two hint commands.

#include <string>

#include "platform/engine/component.hpp"

namespace aq {

class GameObject;
class LevelManager;
class Toggle;

class MenuManager : public Component {
  public:
    LevelManager* levelManager = nullptr;
    bool buttonPause = false;
    GameObject* levelCompleteWindow = nullptr;
    // The address PrivacyPolicy opens; nothing is opened while it is empty.
    std::string privacyPolicyUrl;

    // Shows the level-complete window.
    void LevelComplete();
    // Shows or hides a menu panel.
    void OpenMenu(GameObject* gO);
    void CloseMenu(GameObject* gO);
    void CloseGame();
    void PrevLevel();
    void RestartLevel();
    void NextLevel();
    // Stores the toggle's state under "Sounds". Sound effects follow their own switch.
    void SoundButtonClick(const Toggle* toggle);
    void PrivacyPolicy();

    // With hints left, uses one; with none, shows the offer panel `gO` instead.
    void QuestionButtonClick(GameObject* gO);
    // Announces that a rewarded video is wanted (buttons that follow it lock), then hides the
    // offer panel `gO`.
    void QuestionShopButtonClick(GameObject* gO);
};

}  // namespace aq
