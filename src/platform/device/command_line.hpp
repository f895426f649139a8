#pragma once
// The command line of the game and of the tools: one splitter, and one parser for each option
// the binaries share ("--size", "--data-dir", "--lang", "--safe-area"), so every binary takes
// the same forms and ranges. Malformed arguments throw UsageError with a one-line message;
// every binary exits with code 2 on it.

#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace aq {

class UsageError : public std::invalid_argument {
  public:
    using std::invalid_argument::invalid_argument;
};

// What a binary's command line may hold. An option with values takes them as "--name V"
// (or "--name A B" for a pair) or with the first one joined, "--name=V"; a flag takes none.
struct KnownOptions {
    std::set<std::string_view> valued = {};
    std::set<std::string_view> flags = {};
    // Options that take two values, such as "--screenshot-after S FILE".
    std::set<std::string_view> pairs = {};
};

struct CommandLine {
    std::vector<std::string> positional;
    // Option -> its values: one, or two for a pair.
    std::map<std::string, std::vector<std::string>, std::less<>> values;
    std::set<std::string, std::less<>> flags;

    bool Has(std::string_view option) const {
        return values.count(option) != 0 || flags.count(option) != 0;
    }
    // The (first) value of a required option; UsageError when it is missing.
    const std::string& Required(std::string_view option) const;
};

// Splits arguments into positionals, options with their values and flags; "--" ends the
// options, so every argument after it is a positional one. An unknown option,
// a repeated one, a flag with a value and a missing value (also one that is another option,
// as in "--data-dir --verbose") are usage errors. A lone "-" or a negative number is a
// positional argument.
CommandLine ParseCommandLine(const std::vector<std::string>& args, const KnownOptions& known);

inline constexpr int kMinWindowSide = 100;
inline constexpr int kMaxWindowSide = 8192;

// In pixels.
struct WindowSize {
    int width = 540;
    int height = 1080;
};

// In pixels, kept clear of the interface at the top and the bottom of the window.
struct SafeAreaInsets {
    int top = 0;
    int bottom = 0;
};

// "540x1080" or "540X1080": two whole numbers from kMinWindowSide to kMaxWindowSide.
WindowSize ParseWindowSize(std::string_view text);
// "80,40": two whole numbers of pixels, 0 or more.
SafeAreaInsets ParseSafeArea(std::string_view text);
// The device's acceleration to pretend (the test option "--tilt X,Y"), in units of standard
// gravity, x right and y up.
struct Tilt {
    float x = 0.0f;
    float y = -1.0f;
};
inline constexpr float kMaxTilt = 4.0f;
// "1,0" or "-0.5,-0.8": two numbers from -kMaxTilt to kMaxTilt.
Tilt ParseTilt(std::string_view text);
// A finite decimal number that is the whole text, in the forms from_chars reads ("0.5",
// "-2", "1e3"); nothing for anything else (a sign '+', hexadecimal, spaces, inf or nan).
std::optional<double> ParseDecimal(std::string_view text);
// Throws when the insets leave less than half the window's height.
void CheckSafeArea(const SafeAreaInsets& insets, const WindowSize& size);

// The options of every binary that runs the game; each binary lists the ones it takes.
struct LaunchOptions {
    WindowSize size;                // --size
    std::filesystem::path dataDir;  // --data-dir; empty for the default folder
    // --lang, as the platform names the language ("German" for "de", "de_DE" or "german");
    // none for the system's language.
    std::optional<std::string> language;
};

// Reads --size, --data-dir and --lang where given. An empty folder or language name is a
// usage error: it would silently mean the default; so is a language the interface has no
// texts in, and its message lists those it has.
LaunchOptions ReadLaunchOptions(const CommandLine& line);

}  // namespace aq
