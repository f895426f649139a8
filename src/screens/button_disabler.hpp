#pragma once
// Sits on a button and makes it non-interactable when one event is broadcast. Nothing here
// makes it interactable again.

#include <memory>

#include "platform/engine/component.hpp"
#include "puzzle/game_types.hpp"

namespace aq {

class Button;

class ButtonDisabler : public Component {
  public:
    ButtonDisabler() = default;
    // The event is needed when the component is created, which is when it subscribes.
    explicit ButtonDisabler(GameTypes::Events event) : _event(event) {}

    GameTypes::Events _event = GameTypes::Events::SHOW_QUESTION_AD;

    void EventAction();
    Button* button() const { return button_; }

  protected:
    void Awake() override;

  private:
    Button* button_ = nullptr;
    // The subscription stays for the run; it goes quiet once this component is freed.
    std::shared_ptr<ButtonDisabler*> self_;
};

}  // namespace aq
