#pragma once
// The game's command line, over the splitter and the option parsers the tools share. Every
// malformed argument throws UsageError with a one-line message; main turns it into exit
// code 2.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/base/civil_date.hpp"
#include "platform/device/command_line.hpp"

namespace aq {

struct AppOptions {
    WindowSize size;
    SafeAreaInsets safeArea;
    std::filesystem::path dataDir;
    std::optional<std::string> language;
    bool printUrls = false;
    bool verbose = false;
    bool help = false;
    bool version = false;
    bool demo = false;
    // "auto", "gpu" or "software".
    std::string renderer = "auto";
    // For tests and measurements: stop after this many frames (0: run until closed).
    uint64_t frames = 0;
    // For tests: save a screenshot this many seconds after the first frame, then quit.
    double screenshotAfter = -1.0;
    std::filesystem::path screenshotFile;
    // For tests: the device's tilt instead of its accelerometer.
    std::optional<Tilt> tilt;
    // For tests: write what each screen shows and where its controls are to this file.
    std::filesystem::path testReport;
    // For tests and screenshots: today's date instead of the clock's (the level of the day).
    std::optional<CivilDate> date;
};

AppOptions ParseAppOptions(const std::vector<std::string>& args);
const char* AppUsage();

}  // namespace aq
