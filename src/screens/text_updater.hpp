#pragma once
// Sits on a text label and shows the argument of every broadcast of one event, from the first
// broadcast after the label was created on. Earlier broadcasts are not replayed.

#include <memory>
#include <string>

#include "platform/engine/component.hpp"
#include "puzzle/game_types.hpp"

namespace aq {

class Text;

class TextUpdater : public Component {
  public:
    TextUpdater() = default;
    // The event is needed when the component is created, which is when it subscribes.
    explicit TextUpdater(GameTypes::Events event) : _event(event) {}

    GameTypes::Events _event = GameTypes::Events::UPDATE_QUESTIONS_TEXT;

    virtual void UpdateText(const std::string& text);
    Text* textField() const { return textField_; }

  protected:
    void Awake() override;

  private:
    Text* textField_ = nullptr;
    // The subscription stays for the run; it goes quiet once this component is freed.
    std::shared_ptr<TextUpdater*> self_;
};

}  // namespace aq
