// A font that cannot draw stops the game at start with one line naming the file and the
// package to install, rather than a window whose every text is invisible.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "game_runner.hpp"
#include "platform/sdl/font_file.hpp"

namespace aq {
namespace {

namespace fs = std::filesystem;
using namespace e2e;

TEST(FontCheck, AFontThatCannotDrawStopsTheStartWithOneLine) {
    const auto work = FreshDir("font_check");
    const fs::path real = FindFontFile();
    ASSERT_FALSE(real.empty()) << "the tests need the game's font installed";
    std::string font;
    {
        std::ifstream in(real, std::ios::binary);
        font.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    struct Case {
        const char* name;
        std::string bytes;
    };
    const Case cases[] = {
        {"empty.ttf", ""},
        {"garbage.ttf", std::string(4096, '\x5a')},
        {"truncated.ttf", font.substr(0, 2048)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path file = work / c.name;
        std::ofstream(file, std::ios::binary) << c.bytes;
        EXPECT_FALSE(FontProblem(file).empty());
        const RunResult r = RunGame("env -u DISPLAY AQ_FONT_FILE=" + Quote(file.string()),
                                    {"--data-dir", (work / "data").string()}, work);
        EXPECT_EQ(r.exitCode, 1) << r.err;
        EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
        EXPECT_NE(r.err.find(file.string()), std::string::npos) << r.err;
        EXPECT_NE(r.err.find(kFontPackage), std::string::npos) << r.err;
    }
    EXPECT_EQ(FontProblem(real), "");
}

}  // namespace
}  // namespace aq
