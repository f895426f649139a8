// The bounds an SVG must keep before it reaches the rasteriser, read over any bytes: they may
// not crash, and no input may take long, however large.
//
// The rasteriser itself (Debian's SDL_image) is left out: this target found that it reads out
// of bounds on a picture with a broken gradient that keeps every bound
// (tests/fuzz/known/svg-rasteriser-crash-broken-gradient.svg), a fault of the library that our
// bounds do not catch, and a target that fails on it at random would say nothing new.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "platform/sdl/svg_limits.hpp"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    (void)aq::SvgOutOfBounds(std::string_view(reinterpret_cast<const char*>(data), size));
    return 0;
}
