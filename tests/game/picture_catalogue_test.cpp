// The list of shipped pictures that start-up loads: the art catalogue's files and the pictures
// the scene file names, and a clear error naming the catalogue when it cannot be used.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "game/picture_catalogue.hpp"
#include "game/scene_config.hpp"
#include "game/scene_data_error.hpp"

namespace aq {
namespace {

constexpr const char* kManifest =
    R"({"files": [{"file": "ui/star.svg"}, {"file": "pipes/tile.svg", "opens": ["up"]}]})";

TEST(PictureCatalogue, CatalogueFilesAndScenePicturesSortedOnce) {
    const char* scene = R"({
        "field": {"tileFace": "art/pipes/tile.svg", "sprites": [{"sprite": ["art/x/a.SVG"]}]},
        "services": {"icon": "icons/game.png", "url": "https://example.org/logo.png",
                     "escape": "../outside.svg", "name": "not a picture", "n": 3}})";
    const std::vector<std::string> expected = {"art/pipes/tile.svg", "art/ui/star.svg",
                                               "art/x/a.SVG", "icons/game.png"};
    EXPECT_EQ(ShippedPictures(kManifest, scene), expected);
}

TEST(PictureCatalogue, UnusableCatalogueNamesTheFileAndTheKey) {
    struct Case {
        const char* manifest;
        const char* expected;
    };
    const Case cases[] = {
        {"{", "not valid JSON"},
        {"[]", "files: expected a list"},
        {R"({"files": {}})", "files: expected a list"},
        {R"({"files": [{"file": "a.svg"}, {"use": "no file"}]})", "files[1].file"},
        {R"({"files": [{"file": 7}]})", "files[0].file: expected a file name"},
        {R"({"files": [{"file": "../../etc/passwd"}]})", "inside the art folder"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.manifest);
        try {
            ShippedPictures(c.manifest, "{}");
            ADD_FAILURE() << "no error";
        } catch (const SceneDataError& e) {
            const std::string what = e.what();
            EXPECT_EQ(what.rfind(std::string(kArtCatalogueName) + ": ", 0), 0u) << what;
            EXPECT_NE(what.find(c.expected), std::string::npos) << what;
        }
    }
}

// The picture walk runs before the scene file is checked: a deeply nested one must stop there
// with the file's name, not overflow the stack.
TEST(PictureCatalogue, ADeeplyNestedSceneFileStopsWithItsName) {
    std::string scene;
    for (int i = 0; i < 100000; ++i) {
        scene += "{\"a\":";
    }
    try {
        ShippedPictures(kManifest, scene);
        ADD_FAILURE() << "no error";
    } catch (const SceneDataError& e) {
        EXPECT_EQ(std::string(e.what()).rfind(std::string(kSceneFileName) + ": a.a.a", 0), 0u)
            << e.what();
    }
}

TEST(PictureCatalogue, ShippedListHoldsEveryPictureTheSceneUses) {
    const std::vector<std::string> shipped = LoadShippedPictures();
    const SceneConfig config = LoadSceneConfig();
    std::vector<std::string> used = {config.tileFace, config.startPicture, config.focusFrame};
    for (const auto& s : config.sprites) {
        for (const Sprite& picture : s.sprite) {
            used.push_back(picture.name);
        }
    }
    for (const std::string& picture : used) {
        EXPECT_TRUE(std::binary_search(shipped.begin(), shipped.end(), picture)) << picture;
    }
}

}  // namespace
}  // namespace aq
