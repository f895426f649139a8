#include "persistence/localized_text_field.hpp"

#include "persistence/localizator.hpp"
#include "platform/ui/text.hpp"

namespace aq {

void LocalizedTextField::Start() {
    textField_ = GetComponent<Text>();
    if (textField_) {
        textField_->text = Localizator::GetText(fieldId);
    }
}

}  // namespace aq
