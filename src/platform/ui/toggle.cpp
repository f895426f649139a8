#include "platform/ui/toggle.hpp"

#include "platform/engine/graphic.hpp"

namespace aq {

void Toggle::SetIsOn(bool on) {
    if (on == isOn_) {
        return;
    }
    SetIsOnWithoutNotify(on);
    onValueChanged.Invoke(isOn_);
}

void Toggle::SetIsOnWithoutNotify(bool on) {
    isOn_ = on;
    ShowGraphic();
}

void Toggle::ShowGraphic() {
    if (graphic) {
        graphic->SetEnabled(isOn_);
    }
}

void Toggle::OnPointerUp(Vector2 /*screen*/, bool releasedOver) {
    if (releasedOver && IsUsable()) {
        SetIsOn(!isOn_);
    }
}

}  // namespace aq
