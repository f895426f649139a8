#pragma once
// The language follows the device and cannot be chosen in the game; this marks the place a
// language control would take and does nothing.

#include "platform/engine/component.hpp"

namespace aq {

class SelectLanguageButton : public Component {};

}  // namespace aq
