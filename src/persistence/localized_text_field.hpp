#pragma once
// Sits on a text label and, when the label first becomes active, replaces its text with the
// text of `fieldId` in the device language. The text is set once and not followed later.

#include <string>

#include "platform/engine/component.hpp"

namespace aq {

class Text;

class LocalizedTextField : public Component {
  public:
    std::string fieldId;

    Text* textField() const { return textField_; }

  protected:
    void Start() override;

  private:
    Text* textField_ = nullptr;
};

}  // namespace aq
