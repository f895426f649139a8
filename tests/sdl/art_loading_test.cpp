// Every picture of the game must rasterise through SDL_image, and a broken one must say which
// file it is.

#include <gtest/gtest.h>
#include <unistd.h>

#include <SDL.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/sdl/picture_cache.hpp"
#include "support/temp_folder.hpp"

namespace aq {
namespace {

std::vector<std::filesystem::path> ArtFiles() {
    std::vector<std::filesystem::path> files;
    for (const auto& e : std::filesystem::recursive_directory_iterator(
             std::filesystem::path(AQ_SOURCE_DIR) / "assets" / "art")) {
        if (e.is_regular_file() && e.path().extension() == ".svg") {
            files.push_back(e.path());
        }
    }
    return files;
}

TEST(ArtLoading, EverySvgRasterisesAtNaturalAndDrawnSizes) {
    const auto files = ArtFiles();
    ASSERT_GT(files.size(), 40u);
    for (const auto& file : files) {
        std::string error;
        SDL_Surface* natural = LoadPictureSurface(file, 0, 0, &error);
        ASSERT_NE(natural, nullptr) << error;
        EXPECT_GT(natural->w, 0);
        // The size a 13-column field at 1080 pixels wide asks of a tile.
        SDL_Surface* sized = LoadPictureSurface(file, 80, 80, &error);
        ASSERT_NE(sized, nullptr) << error;
        // Fitted inside 80 x 80 keeping its aspect (SDL_image rounds sides up).
        EXPECT_LE(sized->w, 81) << file;
        EXPECT_LE(sized->h, 81) << file;
        EXPECT_GE(std::max(sized->w, sized->h), 79) << file;
        SDL_FreeSurface(natural);
        SDL_FreeSurface(sized);
    }
}

class BrokenPicture : public ::testing::TestWithParam<std::pair<const char*, const char*>> {};

TEST_P(BrokenPicture, ErrorNamesTheFile) {
    const TempFolder dir("broken-art");
    const auto file = dir / GetParam().first;
    {
        std::ofstream out(file, std::ios::binary);
        out << GetParam().second;
    }
    std::string error;
    SDL_Surface* s = LoadPictureSurface(file, 64, 64, &error);
    EXPECT_EQ(s, nullptr);
    EXPECT_NE(error.find(file.string()), std::string::npos) << error;
    SDL_FreeSurface(s);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BrokenPicture,
    ::testing::Values(std::pair{"garbage.svg", "this is not a picture"},
                      std::pair{"truncated.svg", "<svg xmlns=\"http://www.w3.org/2000/svg\" wid"},
                      std::pair{"empty.svg",
                                "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"10\" "
                                "height=\"10\"></svg>"},
                      std::pair{"zero.png", ""}));

TEST(ArtLoading, MissingFileIsNamed) {
    std::string error;
    EXPECT_EQ(LoadPictureSurface("/nonexistent/art/ghost.svg", 0, 0, &error), nullptr);
    EXPECT_NE(error.find("/nonexistent/art/ghost.svg"), std::string::npos) << error;
}

}  // namespace
}  // namespace aq
