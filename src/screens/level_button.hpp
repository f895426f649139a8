#pragma once
// One numbered button of the level-selection grid. Each time it is shown it re-reads saved
// progress, so locks and stars follow the player without any other notification.

#include <memory>

#include "platform/draw/sprite.hpp"
#include "platform/engine/component.hpp"

namespace aq {

class Button;
class GameObject;
class Image;
class LevelManager;
class RectTransform;
class Text;

class LevelButton : public Component {
  public:
    // Levels up to this number are open on a fresh installation.
    static constexpr int kAlwaysOpenLevels = 4;

    int levelNumber = 1;
    RectTransform* thisRectTransform = nullptr;
    GameObject* thisGameObject = nullptr;
    Text* text = nullptr;
    Button* button = nullptr;
    Image* image = nullptr;
    GameObject* star = nullptr;
    // Shown once the level was solved in the fewest turns.
    GameObject* fewestMark = nullptr;
    Sprite activeSprite;
    Sprite notActiveSprite;
    LevelManager* levelManager = nullptr;

    // Whether saved progress opens the level.
    static bool IsOpen(int levelNumber);
    // The highest open level up to `last`, where a returning player goes on.
    static int FurthestOpenLevel(int last);

    // Face, star and lock from saved progress.
    void Check();
    // Starts this button's level.
    void Click();

    // Expires when the button is destroyed, so a holder can tell a live button from a freed one.
    std::weak_ptr<const void> lifetime() const { return lifetime_; }

  protected:
    void OnEnable() override;
    void OnDestroy() override;

  private:
    std::shared_ptr<const void> lifetime_ = std::make_shared<int>(0);
};

}  // namespace aq
