/*
 * Turns the button on the same object non-interactable when the chosen event arrives.
 */
#include "screens/button_disabler.hpp"

#include "platform/ui/button.hpp"
#include "platform/engine/event_channel.hpp"

namespace aq {

void ButtonDisabler::Awake() {
    button_ = GetComponent<Button>();
    self_ = std::make_shared<ButtonDisabler*>(this);
    // The channel's callback holds just a weak pointer, so an event that comes after this
    // component is freed finds nothing to lock and does nothing.
    std::weak_ptr<ButtonDisabler*> weak = self_;
    EventChannel::Instance().Subscribe(Name(_event), [weak] {
        if (auto self = weak.lock()) {
            (*self)->EventAction();
        }
    });
}

void ButtonDisabler::EventAction() {
    if (button_) {
        button_->interactable = false;
    }
}

}  // namespace aq
