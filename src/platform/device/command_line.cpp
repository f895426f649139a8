#include "platform/device/command_line.hpp"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <string>
#include <utility>

#include "platform/device/system_language.hpp"

namespace aq {
namespace {

int ParseWhole(std::string_view part, std::string_view what, std::string_view text) {
    int value = 0;
    const char* end = part.data() + part.size();
    const auto r = std::from_chars(part.data(), end, value);
    if (part.empty() || r.ec != std::errc() || r.ptr != end) {
        throw UsageError(std::string(what) + " must be " +
                         (what == "--size" ? "WIDTHxHEIGHT" : "TOP,BOTTOM") +
                         " in whole pixels, not \"" + std::string(text) + "\"");
    }
    return value;
}

}  // namespace

const std::string& CommandLine::Required(std::string_view option) const {
    const auto it = values.find(option);
    if (it == values.end()) {
        throw UsageError(std::string(option) + " is required");
    }
    return it->second.front();
}

CommandLine ParseCommandLine(const std::vector<std::string>& args, const KnownOptions& known) {
    CommandLine line;
    bool optionsEnded = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // "--" ends the options: everything after it is an argument, whatever it looks like.
        if (!optionsEnded && arg == "--") {
            optionsEnded = true;
            continue;
        }
        if (optionsEnded) {
            line.positional.push_back(arg);
            continue;
        }
        const bool isOption = arg.size() > 1 && arg[0] == '-' && !(arg[1] >= '0' && arg[1] <= '9');
        if (!isOption) {
            line.positional.push_back(arg);
            continue;
        }
        const std::size_t eq = arg.rfind("--", 0) == 0 ? arg.find('=') : std::string::npos;
        const std::string name = arg.substr(0, eq);
        if (line.Has(name)) {
            throw UsageError(name + " is given twice");
        }
        if (known.flags.count(name) != 0) {
            if (eq != std::string::npos) {
                throw UsageError(name + " takes no value");
            }
            line.flags.insert(name);
            continue;
        }
        const bool pair = known.pairs.count(name) != 0;
        if (!pair && known.valued.count(name) == 0) {
            throw UsageError("unknown option " + name + "; see --help");
        }
        std::vector<std::string> taken;
        if (eq != std::string::npos) {
            taken.push_back(arg.substr(eq + 1));
        }
        while (taken.size() < (pair ? 2u : 1u)) {
            if (i + 1 >= args.size() || args[i + 1].rfind("--", 0) == 0) {
                throw UsageError(name + (pair ? " needs two values" : " needs a value"));
            }
            taken.push_back(args[++i]);
        }
        line.values[name] = std::move(taken);
    }
    return line;
}

WindowSize ParseWindowSize(std::string_view text) {
    const auto x = text.find_first_of("xX");
    if (x == std::string_view::npos) {
        ParseWhole({}, "--size", text);
    }
    WindowSize s{ParseWhole(text.substr(0, x), "--size", text),
                 ParseWhole(text.substr(x + 1), "--size", text)};
    for (int side : {s.width, s.height}) {
        if (side < kMinWindowSide || side > kMaxWindowSide) {
            throw UsageError("--size sides must be from " + std::to_string(kMinWindowSide) +
                             " to " + std::to_string(kMaxWindowSide) + " pixels, not \"" +
                             std::string(text) + "\"");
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
        throw UsageError("--safe-area insets cannot be negative: \"" + std::string(text) + "\"");
    }
    return s;
}

std::optional<double> ParseDecimal(std::string_view text) {
    // strtod, not from_chars: the browser toolchain has no floating-point from_chars, and
    // the game never leaves the C locale. What strtod reads beyond from_chars is refused.
    if (text.empty() || text.find_first_of("+xX \t\n\v\f\r") != std::string_view::npos) {
        return std::nullopt;
    }
    const std::string digits(text);
    char* end = nullptr;
    const double value = std::strtod(digits.c_str(), &end);
    if (end != digits.c_str() + digits.size() || !std::isfinite(value)) {
        return std::nullopt;
    }
    return value;
}

Tilt ParseTilt(std::string_view text) {
    auto number = [text](std::string_view part) {
        const std::optional<double> value = ParseDecimal(part);
        if (!value || std::fabs(*value) > kMaxTilt) {
            throw UsageError("--tilt must be X,Y in units of gravity, each from -4 to 4, not \"" +
                             std::string(text) + "\"");
        }
        return static_cast<float>(*value);
    };
    const auto comma = text.find(',');
    if (comma == std::string_view::npos) {
        number({});
    }
    return {number(text.substr(0, comma)), number(text.substr(comma + 1))};
}

void CheckSafeArea(const SafeAreaInsets& insets, const WindowSize& size) {
    if (static_cast<long>(insets.top) + insets.bottom > size.height / 2) {
        throw UsageError("--safe-area insets " + std::to_string(insets.top) + "," +
                         std::to_string(insets.bottom) + " leave less than half of a window " +
                         std::to_string(size.height) + " pixels high");
    }
}

LaunchOptions ReadLaunchOptions(const CommandLine& line) {
    LaunchOptions o;
    if (line.Has("--size")) {
        o.size = ParseWindowSize(line.Required("--size"));
    }
    if (line.Has("--data-dir")) {
        o.dataDir = line.Required("--data-dir");
        if (o.dataDir.empty()) {
            throw UsageError("--data-dir needs a folder name");
        }
    }
    if (line.Has("--lang")) {
        const std::string& given = line.Required("--lang");
        if (given.empty()) {
            throw UsageError("--lang needs a language name");
        }
        o.language = InterfaceLanguageFor(given);
        if (!o.language) {
            throw UsageError("--lang must be one of " + InterfaceLanguageList() +
                             " (or its code, " + "such as de or pt_BR), not \"" + given + "\"");
        }
    }
    return o;
}

}  // namespace aq
