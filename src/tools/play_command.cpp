#include "tools/play_command.hpp"

#include <array>
#include <charconv>
#include <memory>
#include <optional>
#include <set>
#include <string>

#include "game/game_scene.hpp"
#include "game/services_wiring.hpp"
#include "game/stored_keys_of_game.hpp"
#include "platform/base/math.hpp"
#include "platform/device/data_folder.hpp"
#include "platform/engine/camera.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/game_object.hpp"
#include "platform/engine/rect_transform.hpp"
#include "platform/engine/screen.hpp"
#include "platform/engine/tap_control.hpp"
#include "platform/engine/transform.hpp"
#include "platform/headless/headless_backend.hpp"
#include "platform/store/preference_store.hpp"
#include "platform/ui/button.hpp"
#include "play/level_manager.hpp"
#include "play/pipe_behaviour.hpp"
#include "puzzle/game_types.hpp"
#include "screens/how_to_play_card.hpp"
#include "tools/cli_args.hpp"

namespace aq::cli {

namespace {

// Long enough for a hint's turn to finish before the next action.
constexpr float kSettleSeconds = 0.25f;
// Played, but what it played was not kept.
constexpr int kExitNotSaved = 3;

bool Scrambled(const PipeBehaviour& tile) {
    return tile.rotatedAngle != 0 && tile.rotatedAngle != -360;
}

std::string CellText(Vector2 cell) {
    return "(" + std::to_string(static_cast<int>(cell.x)) + "," +
           std::to_string(static_cast<int>(cell.y)) + ")";
}

// A screen point inside the tile that a tap there would reach: the centre, or else a point
// nearer an edge when something above the field covers the centre.
std::optional<Vector2> TapPointOf(const Engine& engine, const Camera& camera,
                                  const PipeBehaviour& tile, float cellSize) {
    const TapControl* tap = tile.GetComponent<TapControl>();
    const Vector3 centre = tile.thisTransform->position();
    const float d = cellSize * 0.35f;
    const std::array<Vector2, 5> offsets = {Vector2{0.0f, 0.0f}, Vector2{0.0f, d},
                                            Vector2{-d, 0.0f}, Vector2{d, 0.0f}, Vector2{0.0f, -d}};
    for (const Vector2& o : offsets) {
        const Vector3 p = camera.WorldToScreenPoint(centre + Vector3(o));
        if (engine.HitTest(p.xy()).tap == tap) {
            return p.xy();
        }
    }
    return std::nullopt;
}

std::optional<Vector2> ButtonPointOf(const Engine& engine, const Button& button) {
    const auto corners = button.rectTransform()->GetWorldCorners();
    const Vector2 centre = ((corners[0] + corners[2]) * 0.5f).xy();
    if (engine.HitTest(centre).control != &button) {
        return std::nullopt;
    }
    return centre;
}

}  // namespace

int RunPlay(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    const CommandLine parsed = ParseCommandLine(
        args, {.valued = {"--level", "--size", "--data-dir"}, .flags = {"--hints"}});
    if (!parsed.positional.empty()) {
        throw UsageError("play: unexpected argument " + parsed.positional[0]);
    }
    const int32_t levelNumber = ParseLevel(parsed.Required("--level"), "--level");
    const LaunchOptions launch = ReadLaunchOptions(parsed);
    if (!launch.dataDir.empty()) {
        DataFolder::SetOverride(launch.dataDir);
    }
    std::string folderError;
    const std::optional<std::filesystem::path> folder = DataFolder::Ensure(&folderError);
    if (!folder) {
        err << "aqueduct-cli: error: no data folder: " << folderError << "\n";
        return 1;
    }
    const std::unique_ptr<PreferenceStore> store = OpenPreferenceStore(*folder, &GameStoredKeys());
    if (!store->movedAside().empty()) {
        err << "aqueduct-cli: the saved progress was damaged; it is kept as "
            << store->movedAside().string() << " and play goes on with the " << store->salvaged()
            << " records read back from it\n";
    }
    SetPlayerPrefs(store.get());
    struct RestorePrefs {
        ~RestorePrefs() { SetPlayerPrefs(nullptr); }
    } restorePrefs;

    const AnalyticsToFolder analytics(*folder);
    const SceneConfig config = LoadSceneConfig();
    HeadlessBackend app(launch.size.width, launch.size.height);
    GameScene scene = BuildGameScene(app.engine(), config);
    app.Step();

    LevelManager& level = *scene.levelManager;
    level.StartLevel(levelNumber);
    app.Step();
    const Vector2Int field = level.levelFieldSize();
    // Each line is out as soon as its action is done: what a line reports is already kept.
    out << "start level " << levelNumber << ": " << field.x << " x " << field.y << " field, "
        << level.questions() << " hints\n";
    // A new player's first level opens under the how-to-play card; a tap anywhere puts it away.
    if (scene.howToPlay && scene.howToPlay->root->activeInHierarchy()) {
        app.Tap({static_cast<float>(Screen::Instance().width()) * 0.5f,
                 static_cast<float>(Screen::Instance().height()) * 0.5f});
        app.Step();
        out << "how to play: dismissed\n";
    }

    int taps = 0;
    if (parsed.Has("--hints")) {
        while (level.questions() > 0 && !level.levelComplete) {
            const std::optional<Vector2> point = ButtonPointOf(app.engine(), *scene.hintButton);
            if (!point) {
                err << "aqueduct-cli: error: the hint button cannot be tapped\n";
                return 1;
            }
            app.Tap(*point);
            app.Advance(kSettleSeconds);
            out << "hint: " << level.questions() << " hints left"
                << (level.levelComplete ? ", level complete" : "") << "\n"
                << std::flush;
        }
    }

    std::set<std::pair<float, float>> done;
    for (const Vector2& cell : level.createLevel()->pipesListToCheck) {
        if (level.levelComplete) {
            break;
        }
        if (!done.insert({cell.x, cell.y}).second) {
            continue;
        }
        const auto it = level.pipesList.find(cell);
        if (it == level.pipesList.end() || !it->second) {
            continue;
        }
        PipeBehaviour& tile = *it->second;
        while (Scrambled(tile) && !level.levelComplete) {
            const std::optional<Vector2> point =
                TapPointOf(app.engine(), *scene.pipeCamera, tile, config.cellSize);
            if (!point) {
                err << "aqueduct-cli: error: the tile at " << CellText(cell)
                    << " cannot be tapped\n";
                return 1;
            }
            const int32_t before = tile.rotatedAngle;
            app.Tap(*point);
            ++taps;
            out << "tap " << CellText(cell) << " " << Name(tile.pipeType) << ": " << before
                << " -> " << tile.rotatedAngle << (level.levelComplete ? ", level complete" : "")
                << "\n"
                << std::flush;
        }
    }
    app.Advance(kSettleSeconds);
    out << "taps " << taps << ", hints left " << level.questions() << ", completed "
        << (level.levelComplete ? "yes" : "no") << "\n";
    // A run whose progress did not reach the disk is no success, whatever it played.
    store->RetryHeld();
    if (store->saveFailure() != SaveFailure::None) {
        err << "aqueduct-cli: progress not saved: " << SaveFailureText(store->saveFailure()) << " ("
            << store->folder().string() << ")\n";
        return kExitNotSaved;
    }
    if (!level.levelComplete) {
        err << "aqueduct-cli: error: level " << levelNumber << " was not completed\n";
        return 1;
    }
    return 0;
}

}  // namespace aq::cli
