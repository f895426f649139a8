#include "platform/sdl/svg_limits.hpp"

#include <cctype>

namespace aq {
namespace {

bool IsNameStart(char c) {
    return std::isalpha(static_cast<unsigned char>(c)) != 0 || c == '_';
}

// How many numbers a path's data or a shape's points hold, read as the path grammar reads
// them: "M1.5-2e3.5.5" holds four.
std::size_t CountNumbers(std::string_view v) {
    const auto digit = [&](std::size_t k) {
        return k < v.size() && std::isdigit(static_cast<unsigned char>(v[k])) != 0;
    };
    std::size_t count = 0;
    std::size_t i = 0;
    while (i < v.size()) {
        if (!digit(i) && !(v[i] == '.' && digit(i + 1))) {
            ++i;
            continue;
        }
        ++count;
        while (digit(i)) {
            ++i;
        }
        if (i < v.size() && v[i] == '.') {
            ++i;
            while (digit(i)) {
                ++i;
            }
        }
        if (i < v.size() && (v[i] == 'e' || v[i] == 'E')) {
            std::size_t j = i + 1;
            if (j < v.size() && (v[j] == '+' || v[j] == '-')) {
                ++j;
            }
            if (digit(j)) {
                i = j;
                while (digit(i)) {
                    ++i;
                }
            }
        }
    }
    return count;
}

// The value of every attribute named `name` (d=, points=) in the document, each in turn.
template <typename F>
void ForEachAttribute(std::string_view svg, std::string_view name, F&& each) {
    for (std::size_t at = svg.find(name); at != std::string_view::npos;
         at = svg.find(name, at + 1)) {
        // Whole name only: preceded by white space, followed by optional space and '='.
        if (at == 0 || std::isspace(static_cast<unsigned char>(svg[at - 1])) == 0) {
            continue;
        }
        std::size_t i = at + name.size();
        while (i < svg.size() && std::isspace(static_cast<unsigned char>(svg[i])) != 0) {
            ++i;
        }
        if (i >= svg.size() || svg[i] != '=') {
            continue;
        }
        ++i;
        while (i < svg.size() && std::isspace(static_cast<unsigned char>(svg[i])) != 0) {
            ++i;
        }
        if (i >= svg.size() || (svg[i] != '"' && svg[i] != '\'')) {
            continue;
        }
        const char quote = svg[i];
        const std::size_t end = svg.find(quote, i + 1);
        if (end == std::string_view::npos) {
            return;
        }
        if (!each(svg.substr(i + 1, end - i - 1))) {
            return;
        }
        at = end;
    }
}

}  // namespace

std::string SvgOutOfBounds(std::string_view svg) {
    if (svg.size() > SvgLimits::kMaxBytes) {
        return "the file has " + std::to_string(svg.size()) + " bytes, more than the " +
               std::to_string(SvgLimits::kMaxBytes) + " a picture may have";
    }
    if (svg.find('\0') != std::string_view::npos) {
        return "it holds a NUL byte, which no SVG text does";
    }
    std::size_t elements = 0;
    for (std::size_t i = svg.find('<'); i != std::string_view::npos; i = svg.find('<', i + 1)) {
        if (i + 1 < svg.size() && IsNameStart(svg[i + 1]) && ++elements > SvgLimits::kMaxElements) {
            return "it has more than " + std::to_string(SvgLimits::kMaxElements) + " elements";
        }
    }
    std::string reason;
    for (const char* name : {"d", "points"}) {
        ForEachAttribute(svg, name, [&](std::string_view value) {
            if (CountNumbers(value) > SvgLimits::kMaxNumbersPerPath) {
                reason = std::string("a shape's \"") + name + "\" has more than " +
                         std::to_string(SvgLimits::kMaxNumbersPerPath) + " numbers";
                return false;
            }
            return true;
        });
        if (!reason.empty()) {
            return reason;
        }
    }
    return {};
}

}  // namespace aq
