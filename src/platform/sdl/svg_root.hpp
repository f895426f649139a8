#pragma once
// What the root element of an SVG document says of its size, read as text: lengths in plain
// pixels and the view box.

#include <array>
#include <optional>
#include <string_view>

namespace aq {

// A length in plain pixels ("120", "120px", "12.5"); 0 for anything else (percentages, ems,
// nothing, or not above zero).
float SvgPixelLength(std::string_view text);

// The four numbers of a viewBox value (x, y, width, height), spaces or commas between them;
// none when it does not hold four.
std::optional<std::array<float, 4>> SvgViewBox(std::string_view text);

}  // namespace aq
