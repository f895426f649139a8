#include "platform/sdl/window_surface_warmup.hpp"

#include <SDL.h>

#include <cstring>
#include <system_error>

namespace aq {

void WindowSurfaceWarmup::Start(SDL_Window* window) {
    Finish();
    SDL_Surface* surface = window ? SDL_GetWindowSurface(window) : nullptr;
    if (!surface || !surface->pixels || surface->h <= 0 || surface->pitch <= 0) {
        return;
    }
    // The first frame covers every pixel, so what is written here is never seen.
    void* pixels = surface->pixels;
    const std::size_t bytes = static_cast<std::size_t>(surface->pitch) * surface->h;
    try {
        thread_ = std::thread([pixels, bytes] { std::memset(pixels, 0, bytes); });
    } catch (const std::system_error&) {
        // No thread: the first frame maps the pages as it draws.
    }
}

void WindowSurfaceWarmup::Finish() {
    if (thread_.joinable()) {
        thread_.join();
    }
}

}  // namespace aq
