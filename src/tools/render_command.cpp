#include "tools/render_command.hpp"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <filesystem>
#include <stdexcept>
#include <string_view>
#include <vector>

#include <SDL.h>
#include <SDL_image.h>

#include "platform/device/command_line.hpp"
#include "platform/draw/colour_vision.hpp"
#include "tools/cli_args.hpp"
#include "tools/level_frame.hpp"

namespace aq::cli {
namespace {

constexpr float kMaxSolvedSeconds = 10.0f;

constexpr float kMaxZoom = 8.0f;

float ParseSeconds(const std::string& text) {
    float v = 0.0f;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    if (ec != std::errc() || end != text.data() + text.size() || !std::isfinite(v) || v < 0.0f ||
        v > kMaxSolvedSeconds) {
        throw UsageError("render: --solved wants seconds from 0 to 10, not \"" + text + "\"");
    }
    return v;
}

// Rewrites the PNG as seen with `vision`.
void SimulateVision(const std::string& file, ColourVision vision) {
    SDL_Surface* loaded = IMG_Load(file.c_str());
    SDL_Surface* s =
        loaded ? SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0) : nullptr;
    SDL_FreeSurface(loaded);
    if (!s || SDL_LockSurface(s) != 0) {
        SDL_FreeSurface(s);
        throw std::runtime_error("cannot read " + file + " back: " + IMG_GetError());
    }
    const auto channel = [](double linear) {
        return static_cast<Uint8>(
            std::lround(std::clamp(SrgbFromLinear(linear), 0.0, 1.0) * 255.0));
    };
    for (int y = 0; y < s->h; ++y) {
        auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch);
        for (int x = 0; x < s->w; ++x) {
            Uint8 r, g, b, a;
            SDL_GetRGBA(row[x], s->format, &r, &g, &b, &a);
            const auto seen = SeenLinear(
                {LinearFromSrgb(r / 255.0), LinearFromSrgb(g / 255.0), LinearFromSrgb(b / 255.0)},
                vision);
            row[x] =
                SDL_MapRGBA(s->format, channel(seen[0]), channel(seen[1]), channel(seen[2]), a);
        }
    }
    SDL_UnlockSurface(s);
    const bool saved = IMG_SavePNG(s, file.c_str()) == 0;
    SDL_FreeSurface(s);
    if (!saved) {
        throw std::runtime_error("cannot save " + file + ": " + IMG_GetError());
    }
}

}  // namespace

int RunRender(const std::vector<std::string>& args, std::ostream& out) {
    const CommandLine parsed = ParseCommandLine(
        args, {.valued = {"--level", "--out", "--size", "--biome", "--data-dir", "--lang",
                          "--solved", "--locked", "--placed", "--water", "--vision", "--zoom"},
               .flags = {"--how-to-play", "--touch"}});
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

    const int32_t placed =
        parsed.Has("--placed") ? ParseInt(parsed.Required("--placed"), "--placed") : 0;
    if (placed < 0) {
        throw UsageError("render: --placed wants a count of tiles, not " +
                         parsed.Required("--placed"));
    }
    std::optional<std::size_t> water;
    if (parsed.Has("--water")) {
        const int32_t n = ParseInt(parsed.Required("--water"), "--water");
        if (n < 1) {
            throw UsageError("render: --water wants a colour number from 1, not " +
                             parsed.Required("--water"));
        }
        water = static_cast<std::size_t>(n - 1);
    }

    float zoom = 1.0f;
    if (parsed.Has("--zoom")) {
        const std::string text = parsed.Required("--zoom");
        const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), zoom);
        if (ec != std::errc() || end != text.data() + text.size() || !(zoom >= 1.0f) ||
            zoom > kMaxZoom) {
            throw UsageError("render: --zoom wants a factor from 1 to 8, not \"" + text + "\"");
        }
    }

    // One frame, saved once for each vision asked for: `{vision}` in the file name becomes the
    // vision's name, which several visions need.
    std::vector<ColourVision> visions;
    if (parsed.Has("--vision")) {
        const std::string& list = parsed.Required("--vision");
        for (std::size_t at = 0; at <= list.size();) {
            const std::size_t comma = std::min(list.find(',', at), list.size());
            const std::optional<ColourVision> v = ParseColourVision(list.substr(at, comma - at));
            if (!v) {
                throw UsageError(
                    "render: --vision is a list of normal, deuteranopia, protanopia, "
                    "tritanopia, greyscale, not " +
                    list);
            }
            visions.push_back(*v);
            at = comma + 1;
        }
    }
    constexpr std::string_view kVisionSlot = "{vision}";
    if (visions.size() > 1 && file.find(kVisionSlot) == std::string::npos) {
        throw UsageError("render: several visions need {vision} in the --out file name");
    }
    if (visions.empty()) {
        visions.push_back(ColourVision::Normal);
    }
    const auto fileFor = [&](ColourVision v) {
        std::string name = file;
        if (const std::size_t slot = name.find(kVisionSlot); slot != std::string::npos) {
            name.replace(slot, kVisionSlot.size(), NameOf(v));
        }
        return name;
    };

    FrameRequest request;
    request.level = levelNumber;
    request.launch = launch;
    request.biom = biom;
    request.solvedFor = solvedFor;
    request.locked = locked;
    request.placed = placed;
    request.water = water;
    request.howToPlay = parsed.Has("--how-to-play");
    request.touch = parsed.Has("--touch");
    request.zoom = zoom;
    const std::string first = fileFor(visions.front());
    const GameVariables::Biom drawn = DrawFrame(request, first);
    std::string saved;
    for (std::size_t i = visions.size(); i-- > 0;) {
        const std::string target = fileFor(visions[i]);
        if (i > 0) {
            std::error_code error;
            std::filesystem::copy_file(first, target,
                                       std::filesystem::copy_options::overwrite_existing, error);
            if (error) {
                throw std::runtime_error("cannot write " + target + ": " + error.message());
            }
        }
        if (visions[i] != ColourVision::Normal) {
            SimulateVision(target, visions[i]);
        }
        saved = target + (saved.empty() ? "" : ", " + saved);
    }
    out << "level " << levelNumber << (solvedFor ? " solved" : "") << " (" << Name(drawn)
        << ") drawn at " << size.width << "x" << size.height << " into " << saved << "\n";
    return 0;
}

}  // namespace aq::cli
