#include "tools/level_frame.hpp"

#include <stdexcept>
#include <vector>

#include "game/game_scene.hpp"
#include "game/picture_catalogue.hpp"
#include "game/scene_config.hpp"
#include "platform/device/desktop_app_services.hpp"
#include "platform/engine/camera.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/game_object.hpp"
#include "platform/engine/input.hpp"
#include "platform/engine/main_thread_dispatcher.hpp"
#include "platform/engine/tap_control.hpp"
#include "platform/sdl/picture_check.hpp"
#include "platform/sdl/sdl_backend.hpp"
#include "play/level_manager.hpp"
#include "play/pipe_behaviour.hpp"
#include "scenery/external_world_creator.hpp"
#include "screens/how_to_play_card.hpp"

namespace aq::cli {
namespace {

constexpr float kStep = 1.0f / 60.0f;
// Game time run after the level starts, so tiles have settled and the fountains are running.
constexpr int kSettleFrames = 60;

// Every scrambled tile turned back as a hint turns it, then one water check: the level
// completes as it does for the player, with its window, sound and fireworks.
void Solve(LevelManager& level) {
    for (auto& [cell, tile] : level.pipesList) {
        if (tile && tile->rotatedAngle != 0) {
            tile->RotatePipeToZero();
        }
    }
    level.CheckLevelComplete();
}

// The first `count` scrambled tiles of the hint order turned back as a hint turns them, then
// one water check.
void Place(LevelManager& level, int32_t count) {
    const CreateLevel* created = level.createLevel();
    for (const Vector2& cell : created ? created->pipesListToCheck : std::vector<Vector2>{}) {
        if (count <= 0) {
            break;
        }
        const auto it = level.pipesList.find(cell);
        PipeBehaviour* tile = it == level.pipesList.end() ? nullptr : it->second;
        if (tile && tile->rotatedAngle != 0 && tile->rotatedAngle != -360) {
            tile->RotatePipeToZero();
            level.moves.Hinted(*tile);
            --count;
        }
    }
    level.CheckLevelComplete();
}

// The first `count` scrambled tiles of the hint order locked, as a long press locks them.
void Lock(LevelManager& level, int32_t count) {
    const CreateLevel* created = level.createLevel();
    for (const Vector2& cell : created ? created->pipesListToCheck : std::vector<Vector2>{}) {
        if (count <= 0) {
            return;
        }
        const auto it = level.pipesList.find(cell);
        PipeBehaviour* tile = it == level.pipesList.end() ? nullptr : it->second;
        if (tile && !tile->locked() && tile->rotatedAngle != 0 && tile->rotatedAngle != -360) {
            if (TapControl* tap = tile->GetComponent<TapControl>()) {
                tap->onHold.Invoke();
                --count;
            }
        }
    }
}

}  // namespace

bool KeepOnlyBiom(WorldConfig& world, GameVariables::Biom biom) {
    std::erase_if(world.backgrounds, [biom](const BackgroundConfig& b) { return b.biom != biom; });
    std::erase_if(world.grounds, [biom](const GroundConfig& g) { return g.biom != biom; });
    if (world.backgrounds.empty() || world.grounds.empty()) {
        return false;
    }
    // The creator draws among its first few backgrounds: make every one of them this biome.
    world.backgrounds.resize(kBiomCount, world.backgrounds.front());
    return true;
}

GameVariables::Biom DrawFrame(const FrameRequest& request, const std::string& file) {
    DesktopAppServices services;
    DesktopOptions desktop;
    desktop.dataDir = request.launch.dataDir;
    desktop.printUrls = true;  // a picture never opens a browser
    std::string error;
    if (!services.Start(desktop, &error)) {
        throw std::runtime_error(error);
    }
    if (request.launch.language) {
        services.SetSystemLanguage(*request.launch.language);
    }

    SceneConfig config = LoadSceneConfig();
    const std::vector<std::string> broken = FindBrokenPictures(LoadShippedPictures());
    if (!broken.empty()) {
        throw std::runtime_error(
            broken.front() +
            (broken.size() > 1 ? " (and " + std::to_string(broken.size() - 1) + " more)" : ""));
    }
    if (request.water) {
        if (*request.water >= config.pipeColors.size()) {
            throw std::runtime_error("scene data has " + std::to_string(config.pipeColors.size()) +
                                     " water colours, not " + std::to_string(*request.water + 1));
        }
        config.pipeColors = {config.pipeColors[*request.water]};
    }
    if (request.biom && !KeepOnlyBiom(config.world, *request.biom)) {
        throw std::runtime_error("scene data has no world for biome " +
                                 std::string(Name(*request.biom)));
    }

    SdlBackend sdl;
    WindowOptions window;
    window.width = request.launch.size.width;
    window.height = request.launch.size.height;
    window.offscreen = true;
    window.renderer = WindowOptions::Renderer::Software;  // the same pixels on every machine
    if (!sdl.Open(window, &error)) {
        throw std::runtime_error(error);
    }
    {
        Engine engine;
        GameScene scene = BuildGameScene(engine, config);
        engine.Tick(kStep);
        if (request.level) {
            scene.levelManager->StartLevel(*request.level);
        }
        // A picture of the level, not of a first launch: the card is shown only when asked for
        // (and nothing is stored either way).
        Input::SetLastPointer(request.touch ? PointerKind::Touch : PointerKind::Mouse);
        scene.howToPlay->root->SetActive(request.howToPlay);
        for (int i = 0; i < kSettleFrames; ++i) {
            engine.Tick(kStep);
        }
        if (request.level && request.placed > 0) {
            Place(*scene.levelManager, request.placed);
            for (float t = 0.0f; t < PipeBehaviour::kHintTurnSeconds * 2.0f; t += kStep) {
                engine.Tick(kStep);
            }
        }
        if (request.level && request.locked > 0) {
            Lock(*scene.levelManager, request.locked);
            engine.Tick(kStep);
        }
        if (request.level && request.zoom != 1.0f) {
            const LevelManager& lm = *scene.levelManager;
            const Vector2Int size = lm.levelFieldSize();
            const auto it =
                lm.pipesList.find({static_cast<float>(size.x / 2), static_cast<float>(size.y / 2)});
            if (it != lm.pipesList.end() && it->second) {
                const Vector3 at =
                    scene.pipeCamera->WorldToScreenPoint(it->second->thisTransform->position());
                engine.PointerZoom(at.xy(), request.zoom);
                engine.Tick(kStep);
            }
        }
        if (request.level && request.solvedFor) {
            Solve(*scene.levelManager);
            if (!scene.levelManager->levelComplete) {
                throw std::runtime_error("level " + std::to_string(*request.level) +
                                         " did not complete when solved");
            }
            for (float t = 0.0f; t + kStep * 0.5f < *request.solvedFor; t += kStep) {
                engine.Tick(kStep);
            }
        }
        sdl.Draw(engine);
        if (!sdl.SaveScreenshot(file, &error)) {
            throw std::runtime_error(error);
        }
        engine.Clear();
        MainThreadDispatcher::Instance().Clear();
    }
    return GameVariables::GameBiom;
}

}  // namespace aq::cli
