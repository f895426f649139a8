#pragma once
// An enumeration's members with the names data files and the command line write them with, in
// one table beside the enumeration: its names, its parser and the list of names that error
// messages and help texts show all come from that table.

#include <algorithm>
#include <array>
#include <cctype>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace aq {

template <typename E>
struct Named {
    E value;
    std::string_view name;
};

// The name of `value`; empty for a value the table does not hold.
template <typename E, std::size_t N>
constexpr std::string_view NameIn(const std::array<Named<E>, N>& table, E value) {
    for (const Named<E>& row : table) {
        if (row.value == value) {
            return row.name;
        }
    }
    return {};
}

// The member named `name`, exactly as the table writes it, or in any letter case.
template <typename E, std::size_t N>
std::optional<E> ParseIn(const std::array<Named<E>, N>& table, std::string_view name,
                         bool anyCase = false) {
    const auto same = [anyCase](char a, char b) {
        return anyCase ? std::tolower(static_cast<unsigned char>(a)) ==
                             std::tolower(static_cast<unsigned char>(b))
                       : a == b;
    };
    for (const Named<E>& row : table) {
        if (std::equal(name.begin(), name.end(), row.name.begin(), row.name.end(), same)) {
            return row.value;
        }
    }
    return std::nullopt;
}

// "A, B or C", each name between `quote`s.
template <typename E, std::size_t N>
std::string NamesIn(const std::array<Named<E>, N>& table, std::string_view quote = "") {
    std::string names;
    for (std::size_t i = 0; i < N; ++i) {
        names += i == 0 ? "" : i + 1 == N ? " or " : ", ";
        names += quote;
        names += table[i].name;
        names += quote;
    }
    return names;
}

}  // namespace aq
