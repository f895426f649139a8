#include "screens/text_updater.hpp"

#include "platform/engine/event_channel.hpp"
#include "platform/ui/text.hpp"

namespace aq {

void TextUpdater::Awake() {
    textField_ = GetComponent<Text>();
    self_ = std::make_shared<TextUpdater*>(this);
    std::weak_ptr<TextUpdater*> weak = self_;
    EventChannel::Instance().Subscribe(Name(_event), [weak](const std::string& text) {
        if (auto self = weak.lock()) {
            (*self)->UpdateText(text);
        }
    });
}

void TextUpdater::UpdateText(const std::string& text) {
    if (textField_) {
        textField_->text = text;
    }
}

}  // namespace aq
