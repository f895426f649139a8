#include "platform/sdl/video_driver.hpp"

#include <SDL.h>

namespace aq {
namespace {

bool Fail(std::string* error, std::string why) {
    if (error) {
        *error = std::move(why);
    }
    return false;
}

}  // namespace

bool ChooseVideoDriver(bool offscreen, std::string* error) {
    const char* chosen = SDL_getenv("SDL_VIDEODRIVER");
    if (offscreen) {
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    } else if (!chosen || !*chosen) {
        const char* wayland = SDL_getenv("WAYLAND_DISPLAY");
        const char* x11 = SDL_getenv("DISPLAY");
        if (!(wayland && *wayland) && !(x11 && *x11)) {
            return Fail(error, "cannot open a display: neither DISPLAY nor WAYLAND_DISPLAY is set");
        }
        // Only real displays; SDL would otherwise settle for a window in memory.
        SDL_SetHint(SDL_HINT_VIDEODRIVER, wayland && *wayland ? "wayland,x11" : "x11");
    }
    return true;
}

bool IsVisibleVideoDriver(bool offscreen, const std::string& driver, std::string* error) {
    // SDL falls back to a window in memory when no display answers; a game nobody can see
    // is no use, so that counts as no display unless it was asked for.
    if (!offscreen && (driver == "offscreen" || driver == "dummy")) {
        const char* display = SDL_getenv("DISPLAY");
        return Fail(error, std::string("cannot open a display") +
                               (display && *display ? " (DISPLAY=" + std::string(display) + ")"
                                                    : " (DISPLAY is not set)"));
    }
    return true;
}

}  // namespace aq
