#include "platform/ui/button.hpp"

namespace aq {

void Button::OnPointerUp(Vector2 /*screen*/, bool releasedOver) {
    if (releasedOver && IsUsable()) {
        onClick.Invoke();
    }
}

}  // namespace aq
