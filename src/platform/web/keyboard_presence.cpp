// A page on a phone has touch only; one on a computer has a mouse or touchpad that hovers,
// and with it, nearly always, a keyboard.
#include "platform/device/keyboard_presence.hpp"

#include <emscripten.h>

namespace aq {
namespace {

// JavaScript, kept as written.
// clang-format off
EM_JS(int, PageHasFinePointer, (), {
    const query = (q) => window.matchMedia && window.matchMedia(q).matches;
    return query("(any-hover: hover)") || query("(any-pointer: fine)") ? 1 : 0;
});
// clang-format on

}  // namespace

bool DeviceHasKeyboard() { return PageHasFinePointer() != 0; }

}  // namespace aq
