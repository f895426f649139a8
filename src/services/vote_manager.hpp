#pragma once
// The rate-the-game prompt. Each load of its screen counts a launch; the window opens once
// enough launches have passed, until the player has liked or disliked the game or chosen
// "later" too often. The window's controls call the answers with the window to close.

#include <string>

#include "platform/engine/component.hpp"

namespace aq {

class VoteManager : public Component {
  public:
    static constexpr const char* kCyclesKey = "5StarsCycles";
    static constexpr const char* kCanShowKey = "5StarsCanShow";
    static constexpr const char* kCycleCountKey = "5StarsCycleCount";
    static constexpr const char* kShowLaterCycleCountKey = "5StarsShowLaterCycleCount";

    // Launches after which the window opens.
    int cycle = 5;
    // The largest number of "later" answers after which the window may still open.
    int showLaterCycle = 3;
    int showLaterCycleCount = 0;
    int cycleCount = 0;
    bool canShow = false;
    GameObject* startWindow = nullptr;

    // Setting from scene data: this app's bundle identifier; empty means the application's own.
    std::string bundleIdentifier;

    // Opens the game's store page and never asks again.
    void ILikeGame(GameObject* window);
    // Never asks again.
    void IDontLikeGame(GameObject* window);
    // Asks again two launches later than the last wait was.
    void ShowLater(GameObject* window);
    void CloseWindow(GameObject* window);
    void OpenWindow(GameObject* window);

  protected:
    void Start() override;

  private:
    static void SetShown(GameObject* window, bool shown);
};

}  // namespace aq
