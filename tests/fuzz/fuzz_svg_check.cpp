// The picture loader reading an SVG of any bytes, as the start-up check and the picture cache
// do: the bounds and the structure are checked, and what passes both is rasterised by the
// system's SDL_image. Neither may crash, and no input may take long, however large.
//
// SDL_image is not built with the sanitizers, so a read out of bounds inside it shows here only
// when it faults. Each input that made it crash is kept in tests/fuzz/known, and the structure
// check's tests see every one refused.

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include <SDL.h>

#include "platform/sdl/picture_cache.hpp"

namespace {

const std::filesystem::path& File() {
    static const std::filesystem::path file =
        std::filesystem::temp_directory_path() / ("aq-fuzz-" + std::to_string(getpid()) + ".svg");
    return file;
}

}  // namespace

// SDL keeps its error text in a per-thread buffer made on first use and never freed.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libSDL2-2.0.so";
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::ofstream(File(), std::ios::binary | std::ios::trunc)
        .write(text.data(), static_cast<std::streamsize>(text.size()));
    std::string error;
    if (SDL_Surface* surface = aq::LoadPictureSurface(File(), 64, 64, &error)) {
        SDL_FreeSurface(surface);
    }
    std::error_code ec;
    std::filesystem::remove(File(), ec);
    return 0;
}
