#pragma once
// Command-line parsing for aqueduct-cli. Every malformed argument throws UsageError with a
// one-line message; main turns it into exit code 2.

#include <cstdint>
#include <map>
#include <set>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace aq::cli {

class UsageError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// The largest field side the tools build; far beyond any level, small enough to stay quick.
inline constexpr int32_t kMaxFieldSize = 999;
inline constexpr int32_t kMaxLevel = 3048;

struct ParsedArgs {
    std::vector<std::string> positional;
    std::map<std::string, std::string, std::less<>> values;  // option -> its value
    std::set<std::string, std::less<>> flags;

    bool Has(std::string_view option) const {
        return values.count(option) != 0 || flags.count(option) != 0;
    }
    // The value of a required option; UsageError when it is missing.
    const std::string& Required(std::string_view option) const;
};

// Splits arguments into positionals, options with a value ("--name V" or "--name=V") and
// flags. Unknown options, a missing value and a repeated option are usage errors.
ParsedArgs ParseArgs(const std::vector<std::string>& args, const std::set<std::string_view>& valued,
                     const std::set<std::string_view>& flags);

// A whole decimal number that fits 32 bits.
int32_t ParseInt(std::string_view text, std::string_view what);
// An odd field side from 3 to kMaxFieldSize.
int32_t ParseFieldSize(std::string_view text, std::string_view what);
// A level number from 1 to kMaxLevel.
int32_t ParseLevel(std::string_view text, std::string_view what);
// Comma-separated numbers; "a,b,...,z" stands for a, b and every further step of b - a up to
// and including z.
std::vector<int32_t> ParseIntList(std::string_view text, std::string_view what);

}  // namespace aq::cli
