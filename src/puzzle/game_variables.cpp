#include "puzzle/game_variables.hpp"

namespace aq {

std::string_view Name(GameVariables::Biom biom) {
    return NameIn(kBioms, biom);
}

std::optional<GameVariables::Biom> ParseBiom(std::string_view name, bool anyCase) {
    return ParseIn(kBioms, name, anyCase);
}

std::string BiomNames(std::string_view quote) {
    return NamesIn(kBioms, quote);
}

}  // namespace aq
