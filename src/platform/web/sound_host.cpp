// Every page has its audio output. Browsers hold it silent until the player first touches the
// page; SDL resumes it then, so the game's sounds start with its first tap.
#include "platform/sdl/sound_host.hpp"

namespace aq {

bool HostMayHaveSound() {
    return true;
}

}  // namespace aq
