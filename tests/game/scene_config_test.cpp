#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <sstream>
#include <string>

#include "game/scene_config.hpp"
#include "game/scene_data_error.hpp"
#include "platform/engine/resources.hpp"

namespace aq {
namespace {

using nlohmann::json;

json SceneFile() {
    const auto text = LoadTextResource("scene");
    EXPECT_TRUE(text.has_value());
    return json::parse(text.value_or("{}"));
}

std::string ErrorOf(const std::string& text) {
    try {
        ParseSceneConfig(text, "assets/scene.json");
    } catch (const SceneDataError& e) {
        return e.what();
    }
    return "no error";
}

TEST(SceneConfigTest, TheShippedSceneFileLoads) {
    const SceneConfig config = LoadSceneConfig();
    EXPECT_EQ(config.cellSize, 1.0f);
    EXPECT_GE(config.pipeColors.size(), 3u);
    EXPECT_EQ(config.pipePrefabs.size(), 5u);
    for (const auto& set : config.pipePrefabs) {
        for (const auto& pipe : set.pipes) {
            EXPECT_GE(pipe.directions.size(), 2u) << "a single-joint decoy blocks completion";
        }
    }
    EXPECT_EQ(config.world.backgrounds.size(), 5u);
}

TEST(SceneConfigTest, MalformedDataNamesTheFileTheKeyAndWhatWasExpected) {
    const struct {
        const char* pointer;
        json value;
        const char* message;
    } cases[] = {
        {"/field/cellSize", "big", "assets/scene.json: field.cellSize: expected a number"},
        {"/field/cellSize", -1, "assets/scene.json: field.cellSize: expected a number above 0"},
        {"/field/pipeColors", json::array(),
         "assets/scene.json: field.pipeColors: expected a list of at least one colour"},
        {"/field/pipeColors/1", json::array({0.5, 2.0, 0.5}),
         "assets/scene.json: field.pipeColors[1][1]: expected a colour component from 0 to 1"},
        {"/field/sprites/1/type", "LINE",
         "assets/scene.json: field.sprites[1].type: expected a type not listed before"},
        {"/field/sprites/0/direction/0", "north",
         "assets/scene.json: field.sprites[0].direction[0]: expected a direction"},
        {"/field/sprites/2/wetSprite", json::array({"art/pipes/pipe_bend_wet.svg"}),
         "assets/scene.json: field.sprites[2].wetSprite: expected one wet picture for each "
         "picture of field.sprites[2].sprite"},
        {"/field/sprites/0/wetSprite/0", "/tmp/wet.svg",
         "assets/scene.json: field.sprites[0].wetSprite[0]: expected a picture path inside the "
         "assets folder"},
        {"/field/pipePrefabs/0/type", "ROUND",
         "assets/scene.json: field.pipePrefabs[0].type: expected the shape these pipes make "
         "(LINE)"},
        {"/field/tileFace", "../../etc/passwd",
         "assets/scene.json: field.tileFace: expected a picture path inside the assets folder"},
        // A key that names a file which is no picture would start with the tiles missing.
        {"/field/tileFace", "scene.json",
         "assets/scene.json: field.tileFace: expected a picture path inside the assets folder"},
        {"/effects/firework/count", 1.5,
         "assets/scene.json: effects.firework.count: expected a whole number"},
        {"/world/grounds", json::array(),
         "assets/scene.json: world.grounds: expected a ground for the biome"},
        {"/interface/focusFrame", "/tmp/frame.svg",
         "assets/scene.json: interface.focusFrame: expected a picture path inside the assets "
         "folder"},
        {"/interface/privacyPolicyUrl", "file:///etc/passwd",
         "assets/scene.json: interface.privacyPolicyUrl: expected a web address"},
        {"/interface/privacyPolicyUrl", "https://example.org/a b",
         "assets/scene.json: interface.privacyPolicyUrl: expected a web address"},
    };
    for (const auto& c : cases) {
        json doc = SceneFile();
        doc[json::json_pointer(c.pointer)] = c.value;
        const std::string error = ErrorOf(doc.dump());
        EXPECT_EQ(error.rfind(c.message, 0), 0u) << c.pointer << ": " << error;
    }

    json missing = SceneFile();
    missing["field"].erase("pipePrefabs");
    EXPECT_EQ(ErrorOf(missing.dump()),
              "assets/scene.json: field.pipePrefabs: expected a value (the key is missing)");
    EXPECT_EQ(ErrorOf("{\"field\": "),
              "assets/scene.json: field: not valid JSON (line 1, column 11)");
}

// Hostile files stop with one line naming the file and the key, never with a crash or a raw
// library message.
TEST(SceneConfigTest, HostileJsonNamesTheFileAndTheKeyPath) {
    const std::string deep = std::string(100000, '[') + std::string(100000, ']');
    const std::string longKey(5000, 'k');
    const struct {
        std::string text;
        std::string message;
    } cases[] = {
        {deep, "assets/scene.json: [0][0]"},
        {"{\"field\": {\"cellSize\": 1e999}}",
         "assets/scene.json: field.cellSize: expected a number"},
        {"{\"field\": {\"pipeColors\": [[1, 1, 1], [1, 1, }}",
         "assets/scene.json: field.pipeColors[1][2]: not valid JSON (line 1"},
        {"{\"" + longKey + "\": tru}",
         "assets/scene.json: " + longKey.substr(0, 40) + "\u2026: not"},
    };
    for (const auto& c : cases) {
        const std::string error = ErrorOf(c.text);
        EXPECT_EQ(error.rfind(c.message, 0), 0u) << error.substr(0, 200);
        EXPECT_LT(error.size(), 300u);
    }
    EXPECT_NE(ErrorOf(deep).find("expected at most 64 levels"), std::string::npos);
}

}  // namespace
}  // namespace aq
