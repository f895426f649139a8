#include "tools/cli_args.hpp"
#include "tools/commands.hpp"
#include "tools/level_build.hpp"
#include "tools/network_check.hpp"

namespace aq::cli {

int RunVerify(const std::vector<std::string>& args, std::ostream& out) {
    const CommandLine parsed = ParseCommandLine(args, {.valued = {"--from", "--to", "--heights"}});
    if (!parsed.positional.empty()) {
        throw UsageError("verify: unexpected argument " + parsed.positional.front());
    }
    const int32_t from = parsed.Has("--from") ? ParseLevel(parsed.Required("--from"), "--from") : 1;
    const int32_t to = parsed.Has("--to") ? ParseLevel(parsed.Required("--to"), "--to") : kMaxLevel;
    if (from > to) {
        throw UsageError("--from " + std::to_string(from) + " is after --to " + std::to_string(to));
    }
    std::vector<int32_t> heights{kDefaultHeight};
    if (parsed.Has("--heights")) {
        heights.clear();
        for (const int32_t h : ParseIntList(parsed.Required("--heights"), "--heights")) {
            heights.push_back(ParseFieldSize(std::to_string(h), "--heights"));
        }
    }

    NetworkCheck check;
    long passed = 0;
    long failed = 0;
    for (int32_t levelNumber = from; levelNumber <= to; ++levelNumber) {
        for (const int32_t height : heights) {
            CreateLevel level;
            BuildLevel(level, levelNumber, height);
            const std::string problem = check.Check(level, CreateLevel::fieldArr);
            if (problem.empty()) {
                ++passed;
            } else {
                ++failed;
                out << "level " << levelNumber << " height " << height << ": " << problem << "\n";
            }
        }
    }
    out << passed << " passed, " << failed << " failed\n";
    return failed == 0 ? 0 : 1;
}

}  // namespace aq::cli
