#include "platform/sdl/svg_root.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace aq {

float SvgPixelLength(std::string_view text) {
    std::string t(text);
    if (t.size() > 2 && t.compare(t.size() - 2, 2, "px") == 0) {
        t.resize(t.size() - 2);
    }
    char* end = nullptr;
    const float v = std::strtof(t.c_str(), &end);
    return (end && *end == '\0' && !t.empty() && std::isfinite(v) && v > 0.0f) ? v : 0.0f;
}

std::optional<std::array<float, 4>> SvgViewBox(std::string_view text) {
    std::string box(text);
    std::replace(box.begin(), box.end(), ',', ' ');
    std::array<float, 4> v{};
    if (std::sscanf(box.c_str(), "%f %f %f %f", &v[0], &v[1], &v[2], &v[3]) != 4) {
        return std::nullopt;
    }
    return v;
}

}  // namespace aq
