#pragma once
// A small world for the scenery tests: five biomes whose pictures name their biome, one road
// with one vehicle, a world camera with its camera manager.

#include <string>

#include "platform/engine/camera.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/game_object.hpp"
#include "puzzle/game_variables.hpp"
#include "scenery/camera_manager.hpp"
#include "scenery/external_world_creator.hpp"
#include "scenery/scenery_prefabs.hpp"

namespace aq::test {

inline constexpr float kBackgroundHeight = 5.4f;
inline constexpr float kRoadHeight = 0.8f;

inline std::string BiomPicture(const char* kind, GameVariables::Biom biom) {
    return std::string(kind) + "_" + std::string(Name(biom));
}

inline WorldConfig FiveBiomWorld() {
    WorldConfig world;
    for (int i = 0; i < 5; ++i) {
        const auto biom = static_cast<GameVariables::Biom>(i);
        BackgroundConfig background;
        background.biom = biom;
        SpriteConfig sprite = SpriteOf({1.0f, kBackgroundHeight}, {0.5f, 0.0f});
        sprite.picture = BiomPicture("background", biom);
        background.sprites.push_back(sprite);
        world.backgrounds.push_back(background);

        GroundConfig ground;
        ground.biom = biom;
        ground.sprite.picture = BiomPicture("ground", biom);
        world.grounds.push_back(ground);
    }
    world.road.sprite.picture = "road";
    world.road.sprite.size = {24.0f, kRoadHeight};
    VehicleConfig car;
    car.sprite.picture = "car";
    world.road.vehicles.push_back(car);
    return world;
}

struct WorldScene {
    Camera* camera = nullptr;
    CameraManager* manager = nullptr;
    ExternalWorldCreator* creator = nullptr;
};

// The camera and its manager are made before the world on purpose: the placement must not
// rely on the world's Start running first.
inline WorldScene BuildWorld(Engine& engine, WorldConfig config = FiveBiomWorld()) {
    WorldScene scene;
    GameObject* cameraObject = engine.CreateObject("World Camera");
    cameraObject->transform()->SetPosition({0.0f, 0.0f, -10.0f});
    scene.camera = cameraObject->AddComponent<Camera>();
    scene.manager = cameraObject->AddComponent<CameraManager>();
    scene.creator = engine.Instantiate<ExternalWorldCreator>(
        MakeExternalWorldPrefab(std::move(config), scene.camera));
    scene.manager->externalWorld = scene.creator;
    return scene;
}

}  // namespace aq::test
