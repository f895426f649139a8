// The start-up picture check: every broken or missing picture is one line naming its file.

#include <gtest/gtest.h>
#include <unistd.h>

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
    std::ofstream(dir / "art" / "broken.svg") << "<svg xmlns='http://www.w3.org/2000/svg' wid";
    SetAssetsDir(dir);

    // Enough good pictures that the work spreads over several threads.
    std::vector<std::string> pictures(40, "art/good.svg");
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

}  // namespace
}  // namespace aq
