#pragma once
// How a surface looks: a tint and a main texture with its tiling (scale) and offset. Materials
// are values: a renderer holds its own copy.

#include <string>

#include "platform/base/math.hpp"

namespace aq {

struct Material {
    std::string name{};
    Color color{};
    std::string mainTexture{};  // picture id; empty for none
    Vector2 mainTextureScale{1.0f, 1.0f};
    Vector2 mainTextureOffset{};

    bool operator==(const Material&) const = default;
};

}  // namespace aq
