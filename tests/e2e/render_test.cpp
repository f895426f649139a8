// aqueduct-cli render: a level drawn offscreen to PNG, and its usage errors.

#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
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
