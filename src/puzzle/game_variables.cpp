#include "puzzle/game_variables.hpp"

#include <algorithm>
#include <cctype>

namespace aq {

namespace {

bool SameLetters(std::string_view a, std::string_view b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        return std::tolower(static_cast<unsigned char>(x)) ==
               std::tolower(static_cast<unsigned char>(y));
    });
}

}  // namespace

static_assert(
    [] {
        for (std::size_t i = 0; i < kBioms.size(); ++i) {
            if (static_cast<std::size_t>(kBioms[i].biom) != i) {
                return false;
            }
        }
        return true;
    }(),
    "kBioms lists the biomes in the enumeration's order");

std::string_view Name(GameVariables::Biom biom) {
    const auto i = static_cast<std::size_t>(biom);
    return i < kBioms.size() ? kBioms[i].name : std::string_view{};
}

std::optional<GameVariables::Biom> ParseBiom(std::string_view name, bool anyCase) {
    for (const BiomRow& row : kBioms) {
        if (anyCase ? SameLetters(name, row.name) : name == row.name) {
            return row.biom;
        }
    }
    return std::nullopt;
}

std::string BiomNames(std::string_view quote) {
    std::string names;
    for (std::size_t i = 0; i < kBioms.size(); ++i) {
        names += i == 0 ? "" : i + 1 == kBioms.size() ? " or " : ", ";
        names += quote;
        names += kBioms[i].name;
        names += quote;
    }
    return names;
}

}  // namespace aq
