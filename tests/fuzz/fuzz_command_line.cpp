// The command-line parsers of the game window and of aqueduct-cli. The input is the arguments
// separated by NUL bytes; the first byte picks the program. A usage error is the expected
// answer to bad arguments; anything else is a fault.

#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/app_options.hpp"
#include "game/ads_wiring.hpp"
#include "tools/cli_args.hpp"

namespace {

std::vector<std::string> Arguments(const uint8_t* data, size_t size) {
    std::vector<std::string> args(1);
    for (size_t i = 0; i < size; ++i) {
        if (data[i] == 0) {
            args.emplace_back();
        } else {
            args.back() += static_cast<char>(data[i]);
        }
    }
    return args;
}

void ParseCli(const std::vector<std::string>& args) {
    namespace cli = aq::cli;
    const aq::CommandLine line = aq::ParseCommandLine(
        args, {.valued = {"--level", "--height", "--size", "--data-dir", "--out", "--biome",
                          "--solved", "--draws", "--heights", "--lang"},
               .flags = {"--json", "--hints"}});
    (void)aq::ReadLaunchOptions(line);
    // Each reader on its own, so that one refusing a value does not hide the others.
    auto each = [](auto read) {
        try {
            read();
        } catch (const cli::UsageError&) {
        }
    };
    for (const auto& entry : line.values) {
        const std::string& option = entry.first;
        for (const std::string& value : entry.second) {
            each([&] { (void)cli::ParseInt(value, option); });
            each([&] { (void)cli::ParseFieldSize(value, option); });
            each([&] { (void)cli::ParseLevel(value, option); });
            // Capped after expansion: a short list must never grow without bound.
            each([&] { (void)cli::ParseIntList(value, option); });
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) {
        return 0;
    }
    std::vector<std::string> args = Arguments(data + 1, size - 1);
    if (data[0] % 2 == 0) {
        try {
            (void)aq::TakeAdsFillOption(args);
            (void)aq::ParseAppOptions(args);
        } catch (const std::invalid_argument&) {
        }
    } else {
        try {
            ParseCli(args);
        } catch (const aq::cli::UsageError&) {
        }
    }
    return 0;
}
