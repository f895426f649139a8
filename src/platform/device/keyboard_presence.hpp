#pragma once
// Whether the player likely has a keyboard: always on the desktop; in the browser only where
// the page has a fine pointer or hover (a computer), not on a touch-only phone (web/).

namespace aq {

bool DeviceHasKeyboard();

}  // namespace aq
