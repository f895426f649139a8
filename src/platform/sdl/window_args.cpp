#include "platform/sdl/window_args.hpp"

#include <charconv>
#include <cmath>
#include <stdexcept>
#include <string>

namespace aq {
namespace {

int ParseWhole(std::string_view part, std::string_view what, std::string_view text) {
    int value = 0;
    const char* end = part.data() + part.size();
    const auto r = std::from_chars(part.data(), end, value);
    if (part.empty() || r.ec != std::errc() || r.ptr != end) {
        throw std::invalid_argument(std::string(what) + " must be " +
                                    (what == "--size" ? "WIDTHxHEIGHT" : "TOP,BOTTOM") +
                                    " in whole pixels, not \"" + std::string(text) + "\"");
    }
    return value;
}

}  // namespace

WindowSize ParseWindowSize(std::string_view text) {
    const auto x = text.find_first_of("xX");
    if (x == std::string_view::npos) {
        ParseWhole({}, "--size", text);
    }
    WindowSize s{ParseWhole(text.substr(0, x), "--size", text),
                 ParseWhole(text.substr(x + 1), "--size", text)};
    for (int side : {s.width, s.height}) {
        if (side < kMinWindowSide || side > kMaxWindowSide) {
            throw std::invalid_argument(
                "--size sides must be from " + std::to_string(kMinWindowSide) + " to " +
                std::to_string(kMaxWindowSide) + " pixels, not \"" + std::string(text) + "\"");
        }
    }
    return s;
}

SafeAreaInsets ParseSafeArea(std::string_view text) {
    const auto comma = text.find(',');
    if (comma == std::string_view::npos) {
        ParseWhole({}, "--safe-area", text);
    }
    SafeAreaInsets s{ParseWhole(text.substr(0, comma), "--safe-area", text),
                     ParseWhole(text.substr(comma + 1), "--safe-area", text)};
    if (s.top < 0 || s.bottom < 0) {
        throw std::invalid_argument("--safe-area insets cannot be negative: \"" +
                                    std::string(text) + "\"");
    }
    return s;
}

Tilt ParseTilt(std::string_view text) {
    auto number = [text](std::string_view part) {
        float value = 0.0f;
        const char* end = part.data() + part.size();
        const auto r = std::from_chars(part.data(), end, value);
        if (part.empty() || r.ec != std::errc() || r.ptr != end || !std::isfinite(value) ||
            std::fabs(value) > kMaxTilt) {
            throw std::invalid_argument(
                "--tilt must be X,Y in units of gravity, each from -4 to 4, "
                "not \"" +
                std::string(text) + "\"");
        }
        return value;
    };
    const auto comma = text.find(',');
    if (comma == std::string_view::npos) {
        number({});
    }
    return {number(text.substr(0, comma)), number(text.substr(comma + 1))};
}

void CheckSafeArea(const SafeAreaInsets& insets, const WindowSize& size) {
    if (static_cast<long>(insets.top) + insets.bottom > size.height / 2) {
        throw std::invalid_argument("--safe-area insets " + std::to_string(insets.top) + "," +
                                    std::to_string(insets.bottom) +
                                    " leave less than half of a window " +
                                    std::to_string(size.height) + " pixels high");
    }
}

}  // namespace aq
