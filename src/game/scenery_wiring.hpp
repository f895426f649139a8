#pragma once
// The scenery around the play, from the "scenery" section of the scene file: the background
// plane on the main camera (rebuilt when the screen changes size), shown around the level
// selection; the 2D physics world and the biome's bunting over the road, swayed by the
// device's tilt through its Lamps; random colours on the interface's ornaments (the level
// selection's stars, the completion window's sparkles) and on the fireworks' shells.

#include <string>
#include <string_view>
#include <vector>

#include "platform/base/part_walk.hpp"
#include "platform/draw/material.hpp"
#include "scenery/scenery_prefabs.hpp"

namespace aq {

class BackgroundPlane;
class Bunting;
class Engine;
class RandomColor;
class SceneSection;
class ScreenResizeWatch;
struct GameScene;

struct SceneryConfig {
    // The background plane's looks (tiling textures), one picked at each build.
    std::vector<Material> backdrops;
    // One per biome at most; a biome without one has no bunting.
    std::vector<BuntingConfig> buntings;
    // White pictures that RandomImageColor tints, for the interface's ornaments.
    std::string ornament;
    std::string sparkle;
};

// The "scenery" section. Throws SceneDataError.
SceneryConfig ReadSceneryConfig(const SceneSection& section);
SceneryConfig ParseSceneryConfig(std::string_view json, std::string_view fileName);
SceneryConfig LoadSceneryConfig();

struct SceneryWiring {
    BackgroundPlane* backgroundPlane = nullptr;
    ScreenResizeWatch* resizeWatch = nullptr;
    // The chosen biome's bunting; null when it has none.
    Bunting* bunting = nullptr;
    // The shells' colours: shell n of the run takes entry n modulo its size.
    RandomColor* fireworkColours = nullptr;

    void Parts(PartWalk& walk) const {
        walk("backgroundPlane", backgroundPlane);
        walk("resizeWatch", resizeWatch);
        walk.Optional("bunting", bunting);
        walk("fireworkColours", fireworkColours);
    }
};

// Gives the engine its physics world when it has none, then places everything above. Call
// after the world is built (the bunting follows the chosen biome) and the screens exist.
SceneryWiring WireScenery(Engine& engine, GameScene& scene, const SceneryConfig& config);

}  // namespace aq
