/*
 * Scans the raw text of a picture without parsing XML and reports the first bound it breaks.
 * SvgOutOfBounds tests the size first, so the later scans run over limited text, then counts tag
 * openings, then passes each quoted "d" and "points" value through ForEachAttribute to
 * ForEachSvgNumber. Both walkers stop when their callback returns false, and no state outlives a
 * call.
 */
#include "platform/sdl/svg_limits.hpp"

#include <cctype>

#include "platform/sdl/svg_numbers.hpp"

namespace aq {
namespace {

bool IsNameStart(char c) {
    return std::isalpha(static_cast<unsigned char>(c)) != 0 || c == '_';
}

// The value of every attribute named `name` (d=, points=) in the document, each in turn.
template <typename F>
void ForEachAttribute(std::string_view svg, std::string_view name, F&& each) {
    for (std::size_t at = svg.find(name); at != std::string_view::npos;
         at = svg.find(name, at + 1)) {
        // Whole name only: preceded by white space, followed by optional space and '='.
        if (at == 0 || std::isspace(static_cast<unsigned char>(svg[at - 1])) == 0) {
            // For "d" this rejects the letter inside "id=" or "<defs", where no white space comes
            // before it.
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
        // Resuming at the closing quote keeps text inside the value from being matched as another
        // attribute.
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
        // End tags, comments and "<?" fail the name test before the increment, so "<g></g>" counts
        // once.
        if (i + 1 < svg.size() && IsNameStart(svg[i + 1]) && ++elements > SvgLimits::kMaxElements) {
            return "it has more than " + std::to_string(SvgLimits::kMaxElements) + " elements";
        }
    }
    std::string reason;
    for (const char* name : {"d", "points"}) {
        ForEachAttribute(svg, name, [&](std::string_view value) {
            std::size_t numbers = 0;
            // The count stops at 4097 at most: exactly 4096 numbers pass, and one more ends the
            // reading.
            ForEachSvgNumber(value,
                             [&](double) { return ++numbers <= SvgLimits::kMaxNumbersPerPath; });
            if (numbers > SvgLimits::kMaxNumbersPerPath) {
                reason = std::string("a shape's \"") + name + "\" has more than " +
                         std::to_string(SvgLimits::kMaxNumbersPerPath) + " numbers";
                // Ends the attribute scan, so a later value cannot overwrite the reason.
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
