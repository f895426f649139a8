#pragma once
// Class-wide values of the game: the biome of the current world and a few constants.

#include <cstdint>
#include <string_view>

#include "platform/base/math.hpp"

namespace aq {

struct GameVariables {
    enum class Biom { Desert = 0, London = 1, Mountains = 2, Paris = 3, Tokio = 4 };

    // The biome of the current world; the world creator writes it and reads it back.
    static inline Biom GameBiom = Biom::Desert;
    // Kept for scene data; the field size in force comes from the level width rule and the
    // screen, and the level count from the level controller.
    static inline Vector2 MaxGameFieldSize{10.0f, 15.0f};
    static inline Color levelColor{0.0f, 1.0f, 1.0f, 1.0f};
    static inline int32_t LevelsCount = 1000;
};

// "Desert", "London", ...; an undeclared value gives an empty text.
std::string_view Name(GameVariables::Biom biom);

}  // namespace aq
