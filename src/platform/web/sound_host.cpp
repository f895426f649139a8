// Every page has its audio output. Browsers hold it silent until the player first touches the
// page; the page resumes it then (pre.js), so the game's sounds start with its first tap.
#include "platform/sdl/sound_host.hpp"

#include <emscripten.h>

namespace aq {
namespace {

// JavaScript, kept as written.
// clang-format off
EM_JS(void, TellPageSoundStarted, (), {
    Module.aqSoundsStarted = (Module.aqSoundsStarted || 0) + 1;
    if (Module.aqSoundStarted)
        Module.aqSoundStarted();
});
// clang-format on

}  // namespace

bool HostMayHaveSound() {
    return true;
}

void HostSoundStarted() {
    TellPageSoundStarted();
}

}  // namespace aq
