#pragma once
// Two offscreen software windows of one size, for checking the drawing of changes: `changes`
// runs the game's frames (drawing only the area that changed), `full` is drawn whole from the
// same draw list, and their pixels must match.

#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/sdl/sdl_backend.hpp"

namespace aq::test {

struct TwinWindows {
    WindowOptions options;
    SdlBackend changes;
    SdlBackend full;

    // False with the reason when either window cannot be opened.
    bool Open(int width, int height, std::string* error) {
        options.width = width;
        options.height = height;
        options.offscreen = true;
        options.renderer = WindowOptions::Renderer::Software;
        return full.Open(options, error) && changes.Open(options, error);
    }

    // What the window shows, ARGB, row by row.
    std::vector<uint32_t> Pixels(SdlBackend& window) const {
        std::vector<uint32_t> out(static_cast<std::size_t>(options.width * options.height));
        EXPECT_EQ(SDL_RenderReadPixels(window.renderer(), nullptr, SDL_PIXELFORMAT_ARGB8888,
                                       out.data(), options.width * 4),
                  0);
        return out;
    }
};

}  // namespace aq::test
