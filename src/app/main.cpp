// aqueduct: the game in a desktop window.

#include <chrono>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <functional>
#include <iostream>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>
#ifdef __GLIBC__
#include <malloc.h>
#endif

#include "app/app_options.hpp"
#include "game/ads_wiring.hpp"
#include "game/game_scene.hpp"
#include "game/keyboard_play.hpp"
#include "game/picture_catalogue.hpp"
#include "game/scene_config.hpp"
#include "game/services_wiring.hpp"
#include "game/stored_keys_of_game.hpp"
#include "game/test_report.hpp"
#include "persistence/localizator.hpp"
#include "platform/base/log.hpp"
#include "platform/base/random.hpp"
#include "platform/base/version.hpp"
#include "platform/device/desktop_app_services.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/input.hpp"
#include "platform/engine/main_thread_dispatcher.hpp"
#include "platform/engine/resources.hpp"
#include "platform/engine/screen.hpp"
#include "platform/sdl/font_file.hpp"
#include "platform/sdl/main_loop.hpp"
#include "platform/sdl/picture_check.hpp"
#include "platform/sdl/sdl_audio_sink.hpp"
#include "platform/sdl/sdl_backend.hpp"
#include "platform/sdl/system_text_sharer.hpp"
#include "play/level_manager.hpp"
#include "screens/sound_clips.hpp"
#include "tools/demo_scene/demo_scene.hpp"
#ifdef __EMSCRIPTEN__
#include "app/web_page.hpp"
#endif

namespace {

using Clock = std::chrono::steady_clock;

std::string MillisecondsSince(Clock::time_point start) {
    return std::to_string(
               std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start)
                   .count()) +
           " ms";
}

// Every picture the game ships must load before a window opens; one line per broken file.
bool PicturesLoad() {
    const std::vector<std::string> broken = aq::FindBrokenPictures(aq::LoadShippedPictures());
    for (const std::string& line : broken) {
        std::cerr << "aqueduct: " << line << "\n";
        aq::Log("start-up: " + line);
    }
    if (!broken.empty()) {
        std::cerr << "aqueduct: cannot start: " << broken.size()
                  << (broken.size() == 1 ? " picture is" : " pictures are")
                  << " missing or broken\n";
    }
    return broken.empty();
}

// The icon from our art: the source tree's (a build run in place), else the installed icon
// theme's, from the data folder ../share/aqueduct.
std::filesystem::path WindowIcon() {
    const std::filesystem::path assets = aq::AssetsDir();
    if (assets.empty()) {
        return {};
    }
    const std::filesystem::path candidates[] = {
        assets / "icons" / "aqueduct-128.png",
        assets / ".." / "icons" / "hicolor" / "128x128" / "apps" /
            (std::string(aq::kAppId) + ".png"),
    };
    for (const std::filesystem::path& icon : candidates) {
        std::error_code ec;
        if (std::filesystem::is_regular_file(icon, ec)) {
            return icon;
        }
    }
    return {};
}

int RunGame(const aq::AppOptions& options, std::optional<float> adsFill,
            Clock::time_point launched) {
    // A fresh engine generator for every run: what it draws before the first level start (the
    // ornaments' colours, the firework table, the vehicle) differs from launch to launch. Every
    // level start seeds it with its number, so the levels stay the same.
    aq::EngineRandom() = aq::Random::FromClock();
    // The sound clips are made while the pictures are checked and the window opens.
    aq::StartClipSynthesis();
    aq::DesktopAppServices services;
    std::string error;
    if (!services.Start(
            {options.dataDir, options.printUrls, options.verbose, &aq::GameStoredKeys()}, &error)) {
        std::cerr << "aqueduct: " << error << "; progress will not be kept\n";
    }
    if (options.language) {
        services.SetSystemLanguage(*options.language);
    }
    services.SetLocalDate(options.date);
    if (!PicturesLoad()) {
        return 1;
    }
    // Without a font that draws, every text of the game would be invisible.
    const std::filesystem::path font = aq::FindFontFile();
    if (font.empty()) {
        std::cerr << "aqueduct: no font found: install " << aq::kFontPackage << "\n";
        return 1;
    }
#ifndef __EMSCRIPTEN__
    // The page's font is part of the game's own data package, cut when the site is built; and
    // a font library started and stopped before the backend's leaves the page's game broken.
    if (const std::string problem = aq::FontProblem(font); !problem.empty()) {
        std::cerr << "aqueduct: the font " << font.string() << " cannot be used (" << problem
                  << "): reinstall " << aq::kFontPackage << "\n";
        aq::Log("the font " + font.string() + " cannot be used: " + problem);
        return 1;
    }
#endif
    // The interface texts, like the pictures, before a window opens.
    { const aq::Localizator table; }
    if (const std::optional<std::string> problem = aq::Localizator::Problem()) {
        std::cerr << "aqueduct: " << *problem << "\n";
        return 1;
    }
    const std::string picturesAt = MillisecondsSince(launched);
    aq::Screen::Instance().SetTargetFrameRate(60);
    // The local ad service, consent manager and analytics sink outlive the scene.
    const aq::AnalyticsToFolder analytics(services.dataFolder());
    aq::LocalAdSetup ads(aq::LoadAdsConfig(), adsFill);

    aq::SdlBackend sdl;
    aq::WindowOptions window;
    window.width = options.size.width;
    window.height = options.size.height;
    window.safeTop = options.safeArea.top;
    window.safeBottom = options.safeArea.bottom;
    window.title = services.productName();
    window.icon = WindowIcon();
    if (options.tilt) {
        // A fixed tilt for tests stands in for the accelerometer.
        window.accelerometer = false;
        aq::Input::SetAcceleration({options.tilt->x, options.tilt->y, 0.0f});
    }
    window.renderer = options.renderer == "gpu"        ? aq::WindowOptions::Renderer::Gpu
                      : options.renderer == "software" ? aq::WindowOptions::Renderer::Software
                                                       : aq::WindowOptions::Renderer::Auto;
    // The window's class names the desktop entry, so the desktop shows its icon and name.
    // SDL reads these from the environment when it opens the window; a value already set wins.
    setenv("SDL_VIDEO_X11_WMCLASS", aq::kAppId, 0);
    setenv("SDL_VIDEO_WAYLAND_WMCLASS", aq::kAppId, 0);
    if (!sdl.Open(window, &error)) {
        std::cerr << "aqueduct: " << error << "\n";
        return 1;
    }
    const std::string windowAt = MillisecondsSince(launched);
    services.SetTextSharer(aq::MakeSystemTextSharer());
    aq::SdlAudioSink audio;
    audio.Open();
    sdl.SetAudio(&audio);
    const std::string audioAt = MillisecondsSince(launched);

    int code = 0;
    {
        aq::Engine engine;
        engine.SetAudioSink(&audio);
        // Lives as long as the engine: the key bindings and the test report point into it.
        aq::GameScene scene;
        if (options.demo) {
            aq::BuildDemoScene(engine, {.title = services.productName()});
        } else {
            const aq::SceneConfig config = aq::LoadSceneConfig();
            scene = aq::BuildGameScene(engine, config);
            // The level-selection screen comes first; no level runs until one is picked.
            aq::KeyboardPlay* keyboard = scene.keyboard;
            sdl.onKeyDown.AddListener([keyboard](aq::Key key) { keyboard->OnKey(key); });
            if (!options.testReport.empty() &&
                !aq::AttachTestReport(engine, scene, options.testReport, &error)) {
                std::cerr << "aqueduct: " << error << "\n";
                return 1;
            }
#ifdef __EMSCRIPTEN__
            aq::ConnectToPage(engine, scene);
#endif
            engine.Tick(0.0f);
        }
        aq::RunOptions run;
        run.maxFrames = options.frames;
        run.screenshotAfter = options.screenshotAfter;
        run.screenshotFile = options.screenshotFile;
        const std::string sceneAt = MillisecondsSince(launched);
        sdl.onFirstFrame = [&] {
            aq::Log("start-up: pictures checked at " + picturesAt + ", window at " + windowAt +
                    ", sound at " + audioAt + ", scene at " + sceneAt + ", first frame at " +
                    MillisecondsSince(launched));
        };
        code = aq::RunMainLoop(sdl, engine, run);
        if (code != 0) {
            std::cerr << "aqueduct: " << sdl.screenshotError() << "\n";
        }
        engine.Clear();
        engine.SetAudioSink(nullptr);
        aq::MainThreadDispatcher::Instance().Clear();
    }
    if (const std::string unsaved = services.FinishSaving(); !unsaved.empty()) {
        std::cerr << "aqueduct: " << unsaved << "\n";
    }
    return code;
}

}  // namespace

int main(int argc, char** argv) {
    const Clock::time_point launched = Clock::now();
#ifdef __GLIBC__
    // The threads that rasterise the first frame's pictures would each keep a heap arena of
    // their freed scratch resident; two arenas serve them with little waiting.
    mallopt(M_ARENA_MAX, 2);
    // Buffers of a few megabytes (pictures, their copies, the rasteriser's scratch) get pages of
    // their own, handed back the moment they are freed: left to itself, the heap raises this
    // threshold after the first large free and then keeps freed pictures resident, which sets
    // the peak when a level opens. Smaller ones stay in the heap, whose pages are reused.
    mallopt(M_MMAP_THRESHOLD, 4 << 20);
#endif
    aq::AppOptions options;
    std::optional<float> adsFill;
    try {
        std::vector<std::string> args(argv + 1, argv + argc);
        adsFill = aq::TakeAdsFillOption(args);
        options = aq::ParseAppOptions(args);
    } catch (const std::invalid_argument& e) {
        std::cerr << "aqueduct: " << e.what() << "\n";
        return 2;
    }
    if (options.help) {
        std::cout << aq::AppUsage();
        return 0;
    }
    if (options.version) {
        std::cout << aq::VersionLine() << "\n";
        return 0;
    }
    int code = 1;
    try {
        code = RunGame(options, adsFill, launched);
    } catch (const std::exception& e) {
        std::cerr << "aqueduct: " << e.what() << "\n";
        code = 1;
    }
    aq::ShutdownSdl();
    return code;
}
