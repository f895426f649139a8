#include "platform/device/keyboard_presence.hpp"

namespace aq {

bool DeviceHasKeyboard() {
    return true;
}

}  // namespace aq
