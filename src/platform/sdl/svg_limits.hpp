#pragma once
// Bounds on an SVG picture before it is rasterised. SDL_image's rasteriser spends time that
// grows with the square of a path's segments (20,000 segments took 9 s at 64 x 64), and memory
// with the file's size, so a picture past these bounds is refused with the reason instead.
// The bounds are far above the shipped art: its largest file is 5 KB, with 66 elements and 156
// numbers in its longest path.

#include <cstddef>
#include <string>
#include <string_view>

namespace aq {

struct SvgLimits {
    // 50 times the largest shipped picture; a picture of this size rasterises in milliseconds.
    static constexpr std::size_t kMaxBytes = 256 * 1024;
    // Elements (any tag opening) in the document.
    static constexpr std::size_t kMaxElements = 4096;
    // Numbers in one path's "d" or one shape's "points": about 2,000 points, which the
    // rasteriser draws in about 0.1 s, 26 times the longest shipped path.
    static constexpr std::size_t kMaxNumbersPerPath = 4096;
};

// Empty when `svg` is within the bounds above; otherwise why not, in one line.
std::string SvgOutOfBounds(std::string_view svg);

}  // namespace aq
