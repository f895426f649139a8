#pragma once
// One of the maker's other games, as the cross-promotion buttons show it.

#include <string>

#include "platform/draw/sprite.hpp"

namespace aq {

struct Game {
    // The store link for the other mobile platform; kept, never opened here.
    std::string IOSUrl;
    // The promoted app's bundle identifier.
    std::string AndroidId;
    Sprite iconSprite;

    bool operator==(const Game&) const = default;
};

}  // namespace aq
