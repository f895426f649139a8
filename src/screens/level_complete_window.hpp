#pragma once
// The level-complete window. Each time it is shown for a level whose star is stored (the
// level's own, or the level of the day's record) it starts above the visible area and slides
// down to its resting place, then shows its star.

#include "platform/engine/component.hpp"
#include "platform/engine/tween.hpp"

namespace aq {

class GameObject;
class LevelCompleteStar;
class LevelManager;
class RectTransform;

class LevelCompleteWindow : public Component {
  public:
    static constexpr float kSlideDelay = 0.3f;
    static constexpr float kSlideTime = 0.1f;

    RectTransform* thisTransform = nullptr;
    GameObject* thisGameObject = nullptr;
    LevelCompleteStar* levelCompleteStar = nullptr;
    // Says whether the level of the day is in play; may be null (ordinary levels only).
    const LevelManager* levelManager = nullptr;

    // The slide started last (0 before the first).
    TweenHandle tween() const { return tween_; }

  protected:
    void OnEnable() override;
    void OnDisable() override;

  private:
    void SlideIn();
    // Half the height of the rectangle the window is centred in, in the window's units.
    float HalfParentHeight() const;

    TweenHandle tween_ = 0;
};

}  // namespace aq
