#include "tools/render_command.hpp"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <stdexcept>

#include "game/game_scene.hpp"
#include "game/picture_catalogue.hpp"
#include "game/scene_config.hpp"
#include "platform/device/command_line.hpp"
#include "platform/device/desktop_app_services.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/game_object.hpp"
#include "platform/engine/main_thread_dispatcher.hpp"
#include "platform/engine/screen.hpp"
#include "platform/engine/tap_control.hpp"
#include "platform/sdl/picture_check.hpp"
#include "platform/sdl/sdl_backend.hpp"
#include "play/level_manager.hpp"
#include "play/pipe_behaviour.hpp"
#include "scenery/external_world_creator.hpp"
#include "screens/how_to_play_card.hpp"
#include "tools/cli_args.hpp"

namespace aq::cli {
namespace {

constexpr float kStep = 1.0f / 60.0f;
// Game time run after the level starts, so tiles have settled and the fountains are running.
constexpr int kSettleFrames = 60;

constexpr float kMaxSolvedSeconds = 10.0f;

float ParseSeconds(const std::string& text) {
    float v = 0.0f;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    if (ec != std::errc() || end != text.data() + text.size() || !std::isfinite(v) || v < 0.0f ||
        v > kMaxSolvedSeconds) {
        throw UsageError("render: --solved wants seconds from 0 to 10, not \"" + text + "\"");
    }
    return v;
}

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

int RunRender(const std::vector<std::string>& args, std::ostream& out) {
    const CommandLine parsed =
        ParseCommandLine(args, {.valued = {"--level", "--out", "--size", "--biome", "--data-dir",
                                           "--lang", "--solved", "--locked"},
                                .flags = {"--how-to-play"}});
    if (!parsed.positional.empty()) {
        throw UsageError("render: unexpected argument " + parsed.positional[0]);
    }
    const int32_t levelNumber = ParseLevel(parsed.Required("--level"), "--level");
    const std::string& file = parsed.Required("--out");
    if (file.empty()) {
        throw UsageError("render: --out needs a file name");
    }
    const LaunchOptions launch = ReadLaunchOptions(parsed);
    const WindowSize size = launch.size;
    std::optional<GameVariables::Biom> biom;
    if (parsed.Has("--biome")) {
        biom = ParseBiom(parsed.Required("--biome"), /*anyCase=*/true);
        if (!biom) {
            throw UsageError("render: unknown biome " + parsed.Required("--biome") + " (one of " +
                             BiomNames() + ")");
        }
    }

    std::optional<float> solvedFor;
    if (parsed.Has("--solved")) {
        solvedFor = ParseSeconds(parsed.Required("--solved"));
    }
    const int32_t locked =
        parsed.Has("--locked") ? ParseInt(parsed.Required("--locked"), "--locked") : 0;
    if (locked < 0) {
        throw UsageError("render: --locked wants a count of tiles, not " +
                         parsed.Required("--locked"));
    }

    DesktopAppServices services;
    DesktopOptions desktop;
    desktop.dataDir = launch.dataDir;
    desktop.printUrls = true;  // a picture never opens a browser
    std::string error;
    if (!services.Start(desktop, &error)) {
        throw std::runtime_error(error);
    }
    if (launch.language) {
        services.SetSystemLanguage(*launch.language);
    }

    SceneConfig config = LoadSceneConfig();
    const std::vector<std::string> broken = FindBrokenPictures(LoadShippedPictures());
    if (!broken.empty()) {
        throw std::runtime_error(
            broken.front() +
            (broken.size() > 1 ? " (and " + std::to_string(broken.size() - 1) + " more)" : ""));
    }
    if (biom && !KeepOnlyBiom(config.world, *biom)) {
        throw std::runtime_error("scene data has no world for biome " + std::string(Name(*biom)));
    }

    SdlBackend sdl;
    WindowOptions window;
    window.width = size.width;
    window.height = size.height;
    window.offscreen = true;
    window.renderer = WindowOptions::Renderer::Software;  // the same pixels on every machine
    if (!sdl.Open(window, &error)) {
        throw std::runtime_error(error);
    }
    {
        Engine engine;
        GameScene scene = BuildGameScene(engine, config);
        engine.Tick(kStep);
        scene.levelManager->StartLevel(levelNumber);
        // A picture of the level, not of a first launch: the card is shown only when asked for
        // (and nothing is stored either way).
        scene.howToPlay->root->SetActive(parsed.Has("--how-to-play"));
        for (int i = 0; i < kSettleFrames; ++i) {
            engine.Tick(kStep);
        }
        if (locked > 0) {
            Lock(*scene.levelManager, locked);
            engine.Tick(kStep);
        }
        if (solvedFor) {
            Solve(*scene.levelManager);
            if (!scene.levelManager->levelComplete) {
                throw std::runtime_error("level " + std::to_string(levelNumber) +
                                         " did not complete when solved");
            }
            for (float t = 0.0f; t + kStep * 0.5f < *solvedFor; t += kStep) {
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
    out << "level " << levelNumber << (solvedFor ? " solved" : "") << " ("
        << Name(GameVariables::GameBiom) << ") drawn at " << size.width << "x" << size.height
        << " into " << file << "\n";
    return 0;
}

}  // namespace aq::cli
