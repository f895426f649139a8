// Screens in the SDL window's own loop, in a real window (on an Xvfb this starts, or the
// display already set; the offscreen driver when there is none, whose event wait polls) with
// the software renderer. BM_SdlStillScreen: the level selection (its windows answered before)
// and the first launch with the privacy and consent windows, at 540 x 1080 and 1080 x 2160;
// BM_SdlLevelScreen: a level in play with only the vehicle and the fountains moving once the
// bunting hangs still (settled), and with the bunting still swaying after the start;
// BM_SdlMidLevelScreen: a 13-column level half placed, with its memory. Each iteration
// runs the loop for 2 s of a settled screen, four of them (8 s), and reports per 2 s the frames it
// presented and the frames it ran, and the share of a core the process took. BM_SdlFrameFirstLaunch
// times one full frame of the first-launch screen (tick, drawing, presenting), as when something on
// it moves.

#include <benchmark/benchmark.h>

#include <time.h>

#include <algorithm>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "game/ads_wiring.hpp"
#include "game/game_scene.hpp"
#include "game/scene_config.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/event_channel.hpp"
#include "platform/engine/game_object.hpp"
#include "platform/engine/main_thread_dispatcher.hpp"
#include "platform/engine/physics2d.hpp"
#include "platform/engine/screen.hpp"
#include "platform/render/sprite_renderer.hpp"
#include "platform/sdl/sdl_backend.hpp"
#include "platform/store/memory_preference_store.hpp"
#include "platform/store/preference_store.hpp"
#include "play/level_manager.hpp"
#include "play/pipe_behaviour.hpp"
#include "puzzle/level_width.hpp"
#include "services/privacy_policy.hpp"
#include "x_server.hpp"

namespace {

using namespace aq;

double ProcessSeconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// The game in an offscreen window over an in-memory store, with the local ad service and
// consent manager, as the game starts them.
class StillGame {
  public:
    StillGame(int width, int height, bool firstLaunch) {
        SetPlayerPrefs(&prefs_);
        if (!firstLaunch) {
            prefs_.SetString(PrivacyPolicy::kAnswerKey, "True");
            prefs_.SetString(kConsentAnswerKey, "True");
        }
        EventChannel::Instance().Clear();
        Screen::Instance().SetTargetFrameRate(60);
        WindowOptions o;
        o.width = width;
        o.height = height;
        o.offscreen = !bench::XServer::Instance().ready();
        o.renderer = WindowOptions::Renderer::Software;
        if (!sdl.Open(o, &error)) {
            return;
        }
        ads_ = std::make_unique<LocalAdSetup>(LoadAdsConfig());
        scene = BuildGameScene(engine, LoadSceneConfig());
        engine.Tick(0.0f);
        // Past the start: the ad service answers and the windows come up.
        RunFor(1.5);
    }
    ~StillGame() {
        engine.Clear();
        ads_.reset();
        MainThreadDispatcher::Instance().Clear();
        EventChannel::Instance().Clear();
        SetPlayerPrefs(nullptr);
    }
    bool ok() const { return sdl.isOpen(); }
    void RunFor(double seconds) {
        RunOptions run;
        run.seconds = seconds;
        sdl.Run(engine, run);
    }

    SdlBackend sdl;
    Engine engine;
    GameScene scene;
    std::string error;

  private:
    MemoryPreferenceStore prefs_;
    std::unique_ptr<LocalAdSetup> ads_;
};

// Runs the game's loop for 2 s per iteration and reports what it presented and cost.
void MeasureLoop(benchmark::State& state, StillGame& game) {
    constexpr double kSeconds = 2.0;
    uint64_t presented = 0;
    uint64_t ticks = 0;
    double cpu = 0.0;
    for (auto _ : state) {
        const uint64_t p0 = game.sdl.presentedFrames();
        const uint64_t t0 = game.engine.frameCount();
        const double c0 = ProcessSeconds();
        game.RunFor(kSeconds);
        cpu += ProcessSeconds() - c0;
        presented += game.sdl.presentedFrames() - p0;
        ticks += game.engine.frameCount() - t0;
    }
    const auto runs = static_cast<double>(state.iterations());
    state.counters["presented"] = static_cast<double>(presented) / runs;
    state.counters["ticks"] = static_cast<double>(ticks) / runs;
    state.counters["core_pct"] = 100.0 * cpu / (kSeconds * runs);
}

void BM_SdlStillScreen(benchmark::State& state) {
    const auto width = static_cast<int>(state.range(0));
    const bool firstLaunch = state.range(1) != 0;
    StillGame game(width, width * 2, firstLaunch);
    if (!game.ok()) {
        state.SkipWithError(game.error.c_str());
        return;
    }
    MeasureLoop(state, game);
    state.SetLabel(std::string(firstLaunch ? "first launch, both windows" : "level selection") +
                   (bench::XServer::Instance().ready() ? "" : ", offscreen"));
}
BENCHMARK(BM_SdlStillScreen)
    ->ArgsProduct({{540, 1080}, {0, 1}})
    ->ArgNames({"width", "first"})
    ->Iterations(4)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

void BM_SdlLevelScreen(benchmark::State& state) {
    const bool settled = state.range(0) != 0;
    StillGame game(540, 1080, false);
    if (!game.ok()) {
        state.SkipWithError(game.error.c_str());
        return;
    }
    game.scene.levelManager->StartLevel(1);
    game.RunFor(1.0);  // the level's start moves are over
    if (settled) {
        // The bunting sways for a while after the level starts; ticked on without drawing
        // (up to five minutes of game time) until it hangs still, and the window drawn again.
        const Physics2D* physics = game.engine.physics();
        for (int i = 0; i < 18000 && physics && physics->moving(); ++i) {
            game.engine.Tick(1.0f / 60.0f);
        }
        game.RunFor(0.5);
    }
    // In some worlds the wire held at both ends creeps on for longer than that.
    const Physics2D* physics = game.engine.physics();
    const bool swaying = physics && physics->moving();
    MeasureLoop(state, game);
    state.SetLabel(std::string(swaying ? "level 1, vehicle, fountains, swaying bunting"
                                       : "level 1, vehicle and fountains") +
                   (bench::XServer::Instance().ready() ? "" : ", offscreen"));
}
BENCHMARK(BM_SdlLevelScreen)
    ->ArgName("settled")
    ->Arg(1)
    ->Arg(0)
    ->Iterations(4)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

long RssKb() {
    std::ifstream in("/proc/self/status");
    std::string line;
    while (std::getline(in, line)) {
        if (line.rfind("VmRSS:", 0) == 0) {
            return std::stol(line.substr(6));
        }
    }
    return 0;
}

// A 13-column level in the middle of play: the first half of the network's scrambled tiles
// turned back as hints turn them, so that many pipes are wet and many dry, then settled.
// Reports the loop's counters, the picture textures the window keeps and the
// process's resident memory after the last iteration.
void BM_SdlMidLevelScreen(benchmark::State& state) {
    StillGame game(540, 1080, false);
    if (!game.ok()) {
        state.SkipWithError(game.error.c_str());
        return;
    }
    LevelManager& level = *game.scene.levelManager;
    int32_t number = 1;
    while (number < 3048 && LevelWidth(number) != 13) {
        ++number;
    }
    level.StartLevel(number);
    std::vector<PipeBehaviour*> scrambled;
    for (const Vector2& cell : level.createLevel()->pipesListToCheck) {
        PipeBehaviour* tile = level.pipesList.count(cell) ? level.pipesList.at(cell) : nullptr;
        if (tile && tile->rotatedAngle != 0 && tile->rotatedAngle != -360 &&
            std::find(scrambled.begin(), scrambled.end(), tile) == scrambled.end()) {
            scrambled.push_back(tile);
        }
    }
    for (std::size_t i = 0; i < scrambled.size() / 2; ++i) {
        scrambled[i]->RotatePipeToZero();
    }
    level.CheckLevelComplete();
    const Physics2D* physics = game.engine.physics();
    for (int i = 0; i < 18000 && physics && physics->moving(); ++i) {
        game.engine.Tick(1.0f / 60.0f);
    }
    game.RunFor(1.0);
    MeasureLoop(state, game);
    int wet = 0;
    for (const auto& [cell, tile] : level.pipesList) {
        for (const SpriteRenderer* picture : tile->spritesGraphic) {
            wet += picture->gameObject()->activeSelf() && picture->color != Color::white() ? 1 : 0;
        }
    }
    state.counters["level"] = number;
    state.counters["wet_pipes"] = wet;
    state.counters["textures"] =
        static_cast<double>(game.sdl.rasterizer().pictures().textureCount());
    state.counters["rss_MB"] = static_cast<double>(RssKb()) / 1024.0;
    state.SetLabel(std::string(level.levelComplete ? "solved, " : "") + "level " +
                   std::to_string(number) + " half placed" +
                   (bench::XServer::Instance().ready() ? "" : ", offscreen"));
}
BENCHMARK(BM_SdlMidLevelScreen)->Iterations(4)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_SdlFrameFirstLaunch(benchmark::State& state) {
    StillGame game(1080, 2160, true);
    if (!game.ok()) {
        state.SkipWithError(game.error.c_str());
        return;
    }
    for (auto _ : state) {
        game.engine.Tick(1.0f / 60.0f);
        game.sdl.Draw(game.engine);
        game.sdl.Present();
    }
    state.counters["commands"] = static_cast<double>(game.engine.drawList().commands.size());
    state.SetLabel(game.sdl.rendererName());
}
BENCHMARK(BM_SdlFrameFirstLaunch)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
