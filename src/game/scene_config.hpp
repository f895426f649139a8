#pragma once
// The tuning values and catalogues of the scene, read from assets/scene.json: cell size,
// water palette, the tile's picture and decoy catalogues, fountain and firework settings,
// the world's templates, the interface bars, the keyboard focus frame and the menu's links.
// Sections this build does not read are left alone, so later parts of the game can add their own
// keys.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/math.hpp"
#include "play/pipe_behaviour.hpp"
#include "scenery/scenery_prefabs.hpp"

namespace aq {

// An interface bar across the screen, in interface units.
struct BarConfig {
    float height = 0.0f;
    float anchoredY = 0.0f;
    std::string picture;
};

struct SceneConfig {
    // The field.
    float cellSize = 1.0f;
    std::string tileFace;
    // Shown on the start cell's terminal instead of the plain end picture.
    std::string startPicture;
    std::vector<Color> pipeColors;
    std::vector<PipeBehaviour::SpriteType> sprites;
    std::vector<PipeBehaviour::BlockPipePrefab> pipePrefabs;

    // The effects.
    FountainConfig fountain;
    FireworkConfig firework;
    int32_t fireworkCount = 3;

    WorldConfig world;

    // The interface: one interface unit is (screen width / referenceWidth) pixels.
    float referenceWidth = 1080.0f;
    // On screens wider than referenceWidth x referenceHeight the height sets the scale instead.
    float referenceHeight = 1920.0f;
    BarConfig bottomMenu;
    BarConfig topBar;
    // Drawn over the field cell (or level button) that the keyboard points at.
    std::string focusFrame;
    // What the menu's privacy button opens.
    std::string privacyPolicyUrl;
};

// Parses scene data; `fileName` names the source in error messages. Throws SceneDataError.
SceneConfig ParseSceneConfig(std::string_view json, std::string_view fileName);
// Reads and parses assets/scene.json. Throws SceneDataError.
SceneConfig LoadSceneConfig();

// The scene file as error messages name it.
inline constexpr std::string_view kSceneFileName = "assets/scene.json";

}  // namespace aq
