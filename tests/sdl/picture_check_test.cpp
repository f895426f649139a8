// The start-up picture check: every broken or missing picture is one line naming its file.

#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/engine/resources.hpp"
#include "platform/sdl/picture_check.hpp"
#include "support/temp_folder.hpp"

namespace aq {
namespace {

TEST(PictureCheck, ReportsEachBrokenOrMissingPictureByName) {
    const TempFolder temp("picture-check");
    const std::filesystem::path& dir = temp.path();
    std::filesystem::create_directories(dir / "art");
    std::ofstream(dir / "art" / "good.svg")
        << "<svg xmlns='http://www.w3.org/2000/svg' width='8' height='8'>"
           "<rect width='8' height='8' fill='#fff'/></svg>";
    // The text stops in the middle of an attribute, so the file exists but cannot be parsed as
    // XML.
    std::ofstream(dir / "art" / "broken.svg") << "<svg xmlns='http://www.w3.org/2000/svg' wid";
    // Picture names are looked up under this process-wide folder, so it is set before the check
    // and reset before the first ASSERT, which would leave the test early on failure.
    SetAssetsDir(dir);

    // Enough good pictures that the work spreads over several threads.
    std::vector<std::string> pictures(40, "art/good.svg");
    // The two bad entries sit far apart in the list, yet their lines must come back in list order:
    // index 7 first, then index 30, however the threads finish.
    pictures[7] = "art/broken.svg";
    pictures[30] = "art/gone.svg";
    const std::vector<std::string> broken = FindBrokenPictures(pictures);
    SetAssetsDir({});

    ASSERT_EQ(broken.size(), 2u);
    EXPECT_NE(broken[0].find("art/broken.svg"), std::string::npos) << broken[0];
    EXPECT_NE(broken[1].find("art/gone.svg"), std::string::npos) << broken[1];
    EXPECT_NE(broken[1].find("no such file"), std::string::npos) << broken[1];
    EXPECT_TRUE(FindBrokenPictures({}).empty());
}

// Pictures that would stall or flood the rasteriser are refused before it sees them, each with
// its reason; what SDL says never stands alone; a NUL cannot cut a picture's name short.
TEST(PictureCheck, RefusesWhatWouldStallTheRasteriserAndSaysWhy) {
    // The process id keeps test processes running at the same time out of each other's folder.
    const auto dir =
        std::filesystem::temp_directory_path() / ("aq_picture_bounds-" + std::to_string(getpid()));
    std::filesystem::create_directories(dir / "art");
    const std::string open = "<svg xmlns='http://www.w3.org/2000/svg' width='8' height='8'>";
    std::string longPath = open + "<path d='M0 0";
    // Each step adds two numbers, so the path holds about 40,000 against the limit of 4096, while
    // every point stays inside the 8 x 8 picture.
    for (int i = 0; i < 20000; ++i) {
        longPath += " L" + std::to_string(i % 8) + " " + std::to_string((i * 3) % 8);
    }
    longPath += "Z' fill='#fff'/></svg>";
    std::string manyElements = open;
    for (int i = 0; i < 5000; ++i) {
        manyElements += "<rect width='1' height='1'/>";
    }
    manyElements += "</svg>";
    // The padding is 307,200 bytes in a single comment, so the file passes the size limit without
    // many elements or path numbers.
    const std::string huge = open + "<!--" + std::string(300 * 1024, 'x') + "--></svg>";
    struct Case {
        const char* name;
        std::string text;
        const char* reason;
    };
    const Case cases[] = {
        {"art/empty.svg", "", "the file is empty"},
        {"art/long_path.svg", longPath, "has more than 4096 numbers"},
        {"art/many.svg", manyElements, "more than 4096 elements"},
        {"art/huge.svg", huge, "more than the 262144 a picture may have"},
        {"art/junk.png", "not a png at all", "is not a picture that can be drawn ("},
    };
    std::vector<std::string> pictures;
    for (const Case& c : cases) {
        // The temporary stream closes at the end of this statement, so the text is on disk before
        // the check reads it.
        std::ofstream(dir / c.name, std::ios::binary) << c.text;
        pictures.push_back(c.name);
    }
    // A drawable picture waits under the part of the name before the NUL; a name cut short there
    // would find it and report nothing.
    std::ofstream(dir / "art" / "tile.svg") << open << "<rect width='8' height='8'/></svg>";
    // The length is given because a plain C string would end at the NUL: 12 characters, the NUL
    // and 4 more make 17.
    pictures.push_back(std::string("art/tile.svg\0.png", 17));
    SetAssetsDir(dir);
    const auto started = std::chrono::steady_clock::now();
    const std::vector<std::string> broken = FindBrokenPictures(pictures);
    const auto seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    SetAssetsDir({});
    std::filesystem::remove_all(dir);

    // Every entry must be refused, which also lets broken[i] be matched with cases[i] below.
    ASSERT_EQ(broken.size(), pictures.size());
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        EXPECT_NE(broken[i].find(cases[i].name), std::string::npos) << broken[i];
        EXPECT_NE(broken[i].find(cases[i].reason), std::string::npos) << broken[i];
    }
    EXPECT_NE(broken.back().find("the name holds a NUL byte"), std::string::npos) << broken.back();
    EXPECT_LT(seconds, 2.0) << "refused, not rasterised";
}

}  // namespace
}  // namespace aq
