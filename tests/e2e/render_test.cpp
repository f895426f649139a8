// aqueduct-cli render: a level drawn offscreen to PNG, and its usage errors.

#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <set>

#include "game_runner.hpp"

namespace aq::e2e {
namespace {

RunResult RunCli(const std::vector<std::string>& args, const std::filesystem::path& work) {
    return RunBinary("env -u DISPLAY", "aqueduct-cli", args, work);
}

TEST(RenderCommand, DrawsTheLevelWithoutADisplay) {
    const auto work = FreshDir("render");
    const auto out = work / "level.png";
    const RunResult r =
        RunCli({"render", "--level", "7", "--out", out.string(), "--size", "360x720", "--biome",
                "LONDON", "--data-dir", (work / "data").string()},
               work);
    ASSERT_EQ(r.exitCode, 0) << r.err;
    SDL_Surface* loaded = IMG_Load(out.c_str());
    ASSERT_NE(loaded, nullptr) << IMG_GetError();
    SDL_Surface* s = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(loaded);
    EXPECT_EQ(s->w, 360);
    EXPECT_EQ(s->h, 720);
    std::set<uint32_t> colours;
    for (int y = 0; y < s->h; ++y) {
        const auto* row = reinterpret_cast<const uint32_t*>(
            static_cast<const uint8_t*>(s->pixels) + static_cast<std::ptrdiff_t>(y) * s->pitch);
        colours.insert(row, row + s->w);
    }
    SDL_FreeSurface(s);
    EXPECT_GT(colours.size(), 200u);
}

TEST(RenderCommand, SolvedDrawsTheCompletedLevelAndKeepsItsStar) {
    const auto work = FreshDir("render_solved");
    const auto data = work / "data";
    const std::vector<std::string> base = {"render",  "--level",    "7",           "--size",
                                           "360x720", "--data-dir", data.string(), "--out"};
    auto args = base;
    args.push_back((work / "scrambled.png").string());
    ASSERT_EQ(RunCli(args, work).exitCode, 0);
    EXPECT_EQ(StoredStars(data, 7), -1);
    args = base;
    args.insert(args.end(), {(work / "solved.png").string(), "--solved", "0.3"});
    const RunResult r = RunCli(args, work);
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_TRUE(std::filesystem::exists(work / "solved.png"));
    EXPECT_EQ(StoredStars(data, 7), 1);
}

// Several visions save one frame: the greyscale file is the normal one's luminance.
TEST(RenderCommand, AListOfVisionsSavesTheOneFrameOnceForEach) {
    const auto work = FreshDir("render_visions");
    const RunResult r =
        RunCli({"render", "--level", "40", "--size", "360x720", "--placed", "6", "--water", "2",
                "--vision", "normal,greyscale", "--data-dir", (work / "data").string(), "--out",
                (work / "frame_{vision}.png").string()},
               work);
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const auto load = [](const std::filesystem::path& file) {
        SDL_Surface* loaded = IMG_Load(file.c_str());
        SDL_Surface* s =
            loaded ? SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0) : nullptr;
        SDL_FreeSurface(loaded);
        return s;
    };
    SDL_Surface* normal = load(work / "frame_normal.png");
    SDL_Surface* grey = load(work / "frame_greyscale.png");
    ASSERT_NE(normal, nullptr) << IMG_GetError();
    ASSERT_NE(grey, nullptr) << IMG_GetError();
    ASSERT_EQ(normal->w, grey->w);
    ASSERT_EQ(normal->h, grey->h);
    const auto linear = [](uint32_t v) {
        const double s = v / 255.0;
        return s <= 0.04045 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
    };
    int coloured = 0;
    int astray = 0;
    for (int y = 0; y < normal->h; ++y) {
        for (int x = 0; x < normal->w; ++x) {
            const auto at = [&](SDL_Surface* s) {
                return reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(s->pixels) +
                                                         static_cast<std::ptrdiff_t>(y) *
                                                             s->pitch)[x];
            };
            const uint32_t n = at(normal);
            const uint32_t g = at(grey);
            const uint32_t r8 = (n >> 16) & 0xff, g8 = (n >> 8) & 0xff, b8 = n & 0xff;
            coloured += r8 != g8 || g8 != b8 ? 1 : 0;
            const double lum = 0.2126 * linear(r8) + 0.7152 * linear(g8) + 0.0722 * linear(b8);
            const double seen = linear((g >> 8) & 0xff);
            astray += ((g >> 16) & 0xff) != ((g >> 8) & 0xff) || (g & 0xff) != ((g >> 8) & 0xff) ||
                              std::fabs(seen - lum) > 0.01
                          ? 1
                          : 0;
        }
    }
    EXPECT_GT(coloured, normal->w * normal->h / 4);
    EXPECT_EQ(astray, 0) << "greyscale pixels that are not the normal frame's luminance";
    SDL_FreeSurface(normal);
    SDL_FreeSurface(grey);

    const RunResult none = RunCli({"render", "--level", "40", "--water", "99", "--data-dir",
                                   (work / "data").string(), "--out", (work / "x.png").string()},
                                  work);
    EXPECT_EQ(none.exitCode, 1);
    EXPECT_NE(none.err.find("water colours"), std::string::npos) << none.err;
}

TEST(RenderCommand, BadArgumentsAreOneLineAndExitCodeTwo) {
    const auto work = FreshDir("render_bad");
    const auto out = (work / "x.png").string();
    const std::vector<std::vector<std::string>> cases = {
        {"render", "--out", out},
        {"render", "--level", "1"},
        {"render", "--level", "0", "--out", out},
        {"render", "--level", "1", "--out", out, "--size", "5x5"},
        {"render", "--level", "1", "--out", out, "--biome", "Atlantis"},
        {"render", "--level", "1", "--out", out, "extra"},
        {"render", "--level", "1", "--out", out, "--solved", "-1"},
        {"render", "--level", "1", "--out", out, "--solved", "11"},
        {"render", "--level", "1", "--out", out, "--solved", "soon"},
    };
    for (const auto& args : cases) {
        const RunResult r = RunCli(args, work);
        EXPECT_EQ(r.exitCode, 2) << r.err;
        EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
    }
    EXPECT_FALSE(std::filesystem::exists(out));
}

TEST(RenderCommand, UnwritableOutputFailsWithExitCodeOne) {
    const auto work = FreshDir("render_unwritable");
    const RunResult r = RunCli(
        {"render", "--level", "1", "--out", (work / "no" / "such" / "dir" / "x.png").string(),
         "--data-dir", (work / "data").string()},
        work);
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_NE(r.err.find("x.png"), std::string::npos) << r.err;
}

}  // namespace
}  // namespace aq::e2e
