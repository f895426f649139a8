#pragma once
// Class-wide values of the game: the biome of the current world and a few constants.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/base/math.hpp"
#include "platform/base/name_table.hpp"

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

// Every biome, in the enumeration's order, with the name scene data and the command line
// write it with. A new biome is a new enumerator and a new row here; the world then needs a
// background and a ground for it.
inline constexpr std::array kBioms{
    Named<GameVariables::Biom>{GameVariables::Biom::Desert, "Desert"},
    Named<GameVariables::Biom>{GameVariables::Biom::London, "London"},
    Named<GameVariables::Biom>{GameVariables::Biom::Mountains, "Mountains"},
    Named<GameVariables::Biom>{GameVariables::Biom::Paris, "Paris"},
    Named<GameVariables::Biom>{GameVariables::Biom::Tokio, "Tokio"},
};
// The number of biomes: the world draws its background from the first this many templates.
inline constexpr int kBiomCount = static_cast<int>(kBioms.size());

// "Desert", "London", ...; an undeclared value gives an empty text.
std::string_view Name(GameVariables::Biom biom);
// The biome of that name, exactly as written in the table, or in any case with `anyCase`.
std::optional<GameVariables::Biom> ParseBiom(std::string_view name, bool anyCase = false);
// "Desert, London, Mountains, Paris or Tokio", each name between `quote`s.
std::string BiomNames(std::string_view quote = "");

}  // namespace aq
