#pragma once
// The numbers of an SVG attribute's text, read as the rasteriser reads them.

#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstddef>
#include <cstdlib>
#include <string>
#include <string_view>

namespace aq {

// The rasteriser reads this many characters of a number and drops the rest.
constexpr std::size_t kMaxSvgNumberLength = 63;

inline bool IsSvgIdChar(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '_' || c == ':' || c == '-' ||
           c == '.';
}

// Each number of `value` in turn, as the path and list grammars read them ("M1.5-2e3.5" holds
// 1.5, -2e3 and .5); hex colours and "url(#id)" references hold none. False when `each` says
// stop.
template <typename F>
bool ForEachSvgNumber(std::string_view value, F&& each) {
    std::size_t i = 0;
    const auto digit = [&](std::size_t k) {
        return k < value.size() && std::isdigit(static_cast<unsigned char>(value[k])) != 0;
    };
    while (i < value.size()) {
        if (value.substr(i, 4) == "url(") {
            const std::size_t close = value.find(')', i);
            i = close == std::string_view::npos ? value.size() : close + 1;
            continue;
        }
        if (value[i] == '#') {
            // A colour (#rgb or #rrggbb); any other digits after a '#' are numbers to the
            // rasteriser's path reader.
            std::size_t end = i + 1;
            while (end < value.size() && std::isxdigit(static_cast<unsigned char>(value[end]))) {
                ++end;
            }
            const bool colour =
                (end - i == 4 || end - i == 7) && (end == value.size() || !IsSvgIdChar(value[end]));
            i = colour ? end : i + 1;
            continue;
        }
        std::size_t start = i;
        if ((value[i] == '-' || value[i] == '+') && i + 1 < value.size() &&
            (digit(i + 1) || (value[i + 1] == '.' && digit(i + 2)))) {
            ++i;
        }
        if (!digit(i) && !(value[i] == '.' && digit(i + 1))) {
            i = start + 1;
            continue;
        }
        if (value[start] == '+') {
            ++start;
        }
        while (digit(i)) {
            ++i;
        }
        if (i < value.size() && value[i] == '.') {
            for (++i; digit(i); ++i) {
            }
        }
        if (i < value.size() && (value[i] == 'e' || value[i] == 'E')) {
            std::size_t j = i + 1;
            if (j < value.size() && (value[j] == '+' || value[j] == '-')) {
                ++j;
            }
            if (digit(j)) {
                for (i = j; digit(i); ++i) {
                }
            }
        }
        // strtod, not from_chars: the browser build's standard library has none for floating
        // point. The game keeps the "C" locale, so the decimal point is a dot.
        const std::string text(value.substr(start, i - start));
        errno = 0;
        double number = std::strtod(text.c_str(), nullptr);
        if (errno == ERANGE) {
            number = HUGE_VAL;
        }
        if (i - start > kMaxSvgNumberLength) {
            number = std::nan("");  // the rasteriser would read only its start
        }
        if (!each(number)) {
            return false;
        }
    }
    return true;
}

}  // namespace aq
