#include "tools/render_command.hpp"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <stdexcept>

#include "platform/device/command_line.hpp"
#include "tools/cli_args.hpp"
#include "tools/level_frame.hpp"

namespace aq::cli {
namespace {

constexpr float kMaxSolvedSeconds = 10.0f;

float ParseSeconds(const std::string& text) {
    float v = 0.0f;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    if (ec != std::errc() || end != text.data() + text.size() || !std::isfinite(v) || v < 0.0f ||
        v > kMaxSolvedSeconds) {
        throw UsageError("render: --solved wants seconds from 0 to 10, not \"" + text + "\"");
    }
    return v;
}

}  // namespace

int RunRender(const std::vector<std::string>& args, std::ostream& out) {
    const CommandLine parsed =
        ParseCommandLine(args, {.valued = {"--level", "--out", "--size", "--biome", "--data-dir",
                                           "--lang", "--solved", "--locked"},
                                .flags = {"--how-to-play"}});
    if (!parsed.positional.empty()) {
        throw UsageError("render: unexpected argument " + parsed.positional[0]);
    }
    const int32_t levelNumber = ParseLevel(parsed.Required("--level"), "--level");
    const std::string& file = parsed.Required("--out");
    if (file.empty()) {
        throw UsageError("render: --out needs a file name");
    }
    const LaunchOptions launch = ReadLaunchOptions(parsed);
    const WindowSize size = launch.size;
    std::optional<GameVariables::Biom> biom;
    if (parsed.Has("--biome")) {
        biom = ParseBiom(parsed.Required("--biome"), /*anyCase=*/true);
        if (!biom) {
            throw UsageError("render: unknown biome " + parsed.Required("--biome") + " (one of " +
                             BiomNames() + ")");
        }
    }

    std::optional<float> solvedFor;
    if (parsed.Has("--solved")) {
        solvedFor = ParseSeconds(parsed.Required("--solved"));
    }
    const int32_t locked =
        parsed.Has("--locked") ? ParseInt(parsed.Required("--locked"), "--locked") : 0;
    if (locked < 0) {
        throw UsageError("render: --locked wants a count of tiles, not " +
                         parsed.Required("--locked"));
    }

    FrameRequest request;
    request.level = levelNumber;
    request.launch = launch;
    request.biom = biom;
    request.solvedFor = solvedFor;
    request.locked = locked;
    request.howToPlay = parsed.Has("--how-to-play");
    const GameVariables::Biom drawn = DrawFrame(request, file);
    out << "level " << levelNumber << (solvedFor ? " solved" : "") << " (" << Name(drawn)
        << ") drawn at " << size.width << "x" << size.height << " into " << file << "\n";
    return 0;
}

}  // namespace aq::cli
