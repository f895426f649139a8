#pragma once
// The hint button's own object: remembers whether a rewarded video is ready. Scene data calls
// Show and Hide from the video's hooks; the button's commands live on the menu.

#include "platform/engine/component.hpp"

namespace aq {

class GameObject;
class LevelManager;

class QuestionButton : public Component {
  public:
    LevelManager* levelManager = nullptr;
    GameObject* thisGameObject = nullptr;

    void Show() { adLoaded_ = true; }
    void Hide() { adLoaded_ = false; }
    void Visible() {}
    bool adLoaded() const { return adLoaded_; }

  private:
    bool adLoaded_ = false;
};

}  // namespace aq
