#pragma once
// The level selection's button for the level of the day. Each time it is shown it reads
// today's date and shows the day's star and seal from the day's record; a tap opens the level of
// the date read then, locked or not.

#include "platform/engine/component.hpp"

namespace aq {

class GameObject;
class LevelManager;

class DayLevelButton : public Component {
  public:
    LevelManager* levelManager = nullptr;
    // Shown once today's level was solved, and once it was solved in the fewest turns.
    GameObject* star = nullptr;
    GameObject* fewestMark = nullptr;

    void Check();
    void Click();

  protected:
    void OnEnable() override { Check(); }
};

}  // namespace aq
