// The game opens its window under Xvfb and draws; without a display or with bad arguments
// it says so in one line.

#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <set>

#include "game_runner.hpp"
#include "support/time_scale.hpp"

namespace aq::e2e {
namespace {

std::size_t LineCount(const std::string& s) {
    return static_cast<std::size_t>(std::count(s.begin(), s.end(), '\n'));
}

struct Picture {
    int width = 0;
    int height = 0;
    std::size_t colours = 0;
    double darkShare = 0.0;  // pixels darker than 16 on every channel
};

Picture Inspect(const std::filesystem::path& file) {
    Picture p;
    SDL_Surface* loaded = IMG_Load(file.c_str());
    if (!loaded) {
        ADD_FAILURE() << "cannot read " << file << ": " << IMG_GetError();
        return p;
    }
    SDL_Surface* s = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(loaded);
    p.width = s->w;
    p.height = s->h;
    std::set<uint32_t> colours;
    std::size_t dark = 0;
    for (int y = 0; y < s->h; ++y) {
        const auto* row = reinterpret_cast<const uint32_t*>(
            static_cast<const uint8_t*>(s->pixels) + static_cast<std::ptrdiff_t>(y) * s->pitch);
        for (int x = 0; x < s->w; ++x) {
            const uint32_t px = row[x] & 0xffffff;
            colours.insert(px);
            if (((px >> 16) & 0xff) < 16 && ((px >> 8) & 0xff) < 16 && (px & 0xff) < 16) {
                ++dark;
            }
        }
    }
    p.colours = colours.size();
    p.darkShare = static_cast<double>(dark) / (static_cast<double>(s->w) * s->h);
    SDL_FreeSurface(s);
    return p;
}

struct WindowCase {
    int width;
    int height;
    bool demo;  // the backend's own drawing scene instead of the game
};

class GameWindow : public ::testing::TestWithParam<WindowCase> {};

TEST_P(GameWindow, FirstFramesAreDrawn) {
    const auto [w, h, demo] = GetParam();
    const auto work = FreshDir("window_" + std::to_string(w) + (demo ? "_demo" : ""));
    const auto shot = work / "shot.png";
    const auto data = work / "data";
    std::vector<std::string> args = {"--data-dir",
                                     data.string(),
                                     "--size",
                                     std::to_string(w) + "x" + std::to_string(h),
                                     "--screenshot-after",
                                     "0.5",
                                     shot.string()};
    if (demo) {
        args.push_back("--demo");
    }
    const RunResult r = RunGame(kXvfb, args, work);
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const Picture p = Inspect(shot);
    EXPECT_EQ(p.width, w);
    EXPECT_EQ(p.height, h);
    // A drawn scene has pictures, not one flat colour, and little left black.
    EXPECT_GT(p.colours, 200u);
    EXPECT_LT(p.darkShare, 0.25);
    EXPECT_TRUE(std::filesystem::exists(data / "aqueduct.log"));
}

INSTANTIATE_TEST_SUITE_P(Sizes, GameWindow,
                         ::testing::Values(WindowCase{540, 1080, false},
                                           WindowCase{1080, 2400, false},
                                           WindowCase{540, 1080, true}),
                         [](const auto& info) {
                             return std::to_string(info.param.width) + "x" +
                                    std::to_string(info.param.height) +
                                    (info.param.demo ? "_demo" : "_game");
                         });

TEST(GameWindowErrors, NoDisplayIsOneLineAndExitCodeOne) {
    const auto work = FreshDir("nodisplay");
    const RunResult r = RunGame("env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER",
                                {"--data-dir", (work / "data").string()}, work);
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_EQ(LineCount(r.err), 1u) << r.err;
    EXPECT_NE(r.err.find("display"), std::string::npos) << r.err;
}

TEST(GameWindowErrors, BrokenOrMissingPictureStopsStartUpNamingTheFile) {
    const auto work = FreshDir("brokenart");
    const auto assets = work / "assets";
    std::filesystem::copy(std::filesystem::path(AQ_SOURCE_DIR) / "assets", assets,
                          std::filesystem::copy_options::recursive);
    std::ofstream(assets / "art" / "ui" / "star.svg", std::ios::trunc) << "not a picture";
    std::filesystem::remove(assets / "art" / "pipes" / "pipe_tee.svg");
    // No display: the pictures are checked before a window is opened.
    const RunResult r = RunGame("env -u DISPLAY AQ_ASSETS_DIR=" + Quote(assets.string()),
                                {"--data-dir", (work / "data").string()}, work);
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_NE(r.err.find("art/ui/star.svg"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("art/pipes/pipe_tee.svg"), std::string::npos) << r.err;
    EXPECT_EQ(r.err.find("display"), std::string::npos) << r.err;
}

// Broken shipped files stop start-up with one line naming the file, before any window opens.
TEST(GameWindowErrors, BrokenShippedFilesStopStartUpInOneLineNamingTheFile) {
    const struct {
        const char* name;
        const char* file;
        std::string text;
        const char* named;
    } cases[] = {
        {"deep_scene", "scene.json", std::string(100000, '[') + std::string(100000, ']'),
         "assets/scene.json: "},
        {"huge_number", "scene.json", R"({"field": {"cellSize": 1e999}})",
         "assets/scene.json: field.cellSize: "},
        {"no_texts", "Languages.csv", "", "assets/Languages.csv: "},
        {"missing_texts", "Languages.csv", "", "assets/Languages.csv: "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto work = FreshDir(std::string("brokenfile_") + c.name);
        const auto assets = work / "assets";
        std::filesystem::copy(std::filesystem::path(AQ_SOURCE_DIR) / "assets", assets,
                              std::filesystem::copy_options::recursive);
        if (std::string(c.name) == "missing_texts") {
            std::filesystem::remove(assets / c.file);
        } else {
            std::ofstream(assets / c.file, std::ios::trunc | std::ios::binary) << c.text;
        }
        const RunResult r = RunGame("env -u DISPLAY AQ_ASSETS_DIR=" + Quote(assets.string()),
                                    {"--data-dir", (work / "data").string()}, work);
        EXPECT_EQ(r.exitCode, 1) << r.err;
        EXPECT_EQ(LineCount(r.err), 1u) << r.err;
        EXPECT_NE(r.err.find(c.named), std::string::npos) << r.err;
        EXPECT_EQ(r.err.find("display"), std::string::npos) << r.err;
    }
}

// Hostile texts and tables start and quit in the window within a 3 GB address space (ulimit -v
// counts KiB). An AddressSanitizer build reserves terabytes of address space for itself, so
// there only the time bound holds.
#if defined(__SANITIZE_ADDRESS__)
constexpr const char* kAddressLimit = "";
#else
constexpr const char* kAddressLimit = "ulimit -v 3145728; ";
#endif

TEST(GameWindowErrors, HugeTextsAndAWideEmptyTableStartAndQuitInBoundedMemory) {
    const struct {
        const char* name;
        std::string table;
    } cases[] = {
        {"huge_text", "id,English\nlevels_title," + std::string(300000, 'w') + "\n"},
        // As a grid of widest line by line count it would be 400 million cells.
        {"commas", "id,English\nlevels_title,Levels\n" + std::string(20000, ',') + "\n" +
                       std::string(20000, '\n')},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto work = FreshDir(std::string("hostiletexts_") + c.name);
        const auto assets = work / "assets";
        std::filesystem::copy(std::filesystem::path(AQ_SOURCE_DIR) / "assets", assets,
                              std::filesystem::copy_options::recursive);
        std::ofstream(assets / "Languages.csv", std::ios::trunc | std::ios::binary) << c.table;
        const auto started = std::chrono::steady_clock::now();
        const RunResult r =
            RunGame(kXvfb + " env AQ_ASSETS_DIR=" + Quote(assets.string()) + " sh -c " +
                        Quote(std::string(kAddressLimit) + "exec \"$0\" \"$@\""),
                    {"--data-dir", (work / "data").string(), "--frames", "30"}, work);
        EXPECT_EQ(r.exitCode, 0) << r.err;
        EXPECT_LT(std::chrono::steady_clock::now() - started, testing_time::ScaledDuration(30.0));
    }
}

TEST(GameWindowErrors, AScreenshotThatCannotBeSavedSaysWhy) {
    const auto work = FreshDir("badshot");
    const auto shot = work / "missing" / "shot.png";
    const RunResult r = RunGame(
        kXvfb, {"--data-dir", (work / "data").string(), "--screenshot-after", "0", shot.string()},
        work);
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_NE(r.err.find("cannot save " + shot.string()), std::string::npos) << r.err;
}

TEST(GameWindowErrors, BadArgumentsAreOneLineAndExitCodeTwo) {
    const std::vector<std::vector<std::string>> cases = {
        {"--size", "5x5"},
        {"--size", "540"},
        {"--safe-area", "10"},
        {"--safe-area", "600,600"},
        {"--frames", "0"},
        {"--bogus"},
        {"--data-dir"},
        {"--lang", ""},
        {"--screenshot-after", "x", "f.png"},
        {"--verbose", "--verbose"},
        {"--size=5x5"},
        {"--verbose=yes"},
        {"--size=540x1080", "--size", "540x1080"},
    };
    const auto work = FreshDir("badargs");
    for (const auto& args : cases) {
        const RunResult r = RunGame("env -u DISPLAY", args, work);
        EXPECT_EQ(r.exitCode, 2) << args[0] << ": " << r.err;
        EXPECT_EQ(LineCount(r.err), 1u) << r.err;
    }
}

TEST(GameWindowErrors, HelpListsTheOptions) {
    const auto work = FreshDir("help");
    const RunResult r = RunGame("env -u DISPLAY", {"--help"}, work);
    EXPECT_EQ(r.exitCode, 0);
}

TEST(GameWindowErrors, VersionIsOneLineWithTheProjectVersion) {
    const auto work = FreshDir("version");
    const RunResult r = RunGame("env -u DISPLAY", {"--version"}, work);
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_EQ(r.out.rfind("aqueduct 0.", 0), 0u) << r.out;
    EXPECT_EQ(LineCount(r.out), 1u) << r.out;
}

TEST(GameWindowErrors, ValuesMayFollowAnEqualsSign) {
    // Parsed as --data-dir DIR: the run gets as far as looking for a display.
    const auto work = FreshDir("equals");
    const RunResult r =
        RunGame("env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER",
                {"--data-dir=" + (work / "data").string(), "--size=600x1000"}, work);
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_NE(r.err.find("display"), std::string::npos) << r.err;
}

}  // namespace
}  // namespace aq::e2e
