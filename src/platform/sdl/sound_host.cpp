#include "platform/sdl/sound_host.hpp"

#include <SDL.h>

#include <filesystem>

namespace aq {

bool HostMayHaveSound() {
    if (const char* forced = SDL_getenv("SDL_AUDIODRIVER"); forced && *forced) {
        return true;
    }
    std::error_code ec;
    if (std::filesystem::exists("/dev/snd", ec)) {
        return true;
    }
    if (SDL_getenv("PULSE_SERVER")) {
        return true;
    }
    const char* runtime = SDL_getenv("XDG_RUNTIME_DIR");
    if (runtime && *runtime) {
        const std::filesystem::path dir(runtime);
        return std::filesystem::exists(dir / "pulse" / "native", ec) ||
               std::filesystem::exists(dir / "pipewire-0", ec);
    }
    return false;
}

void HostSoundStarted() {}

}  // namespace aq
