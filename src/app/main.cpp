// aqueduct: the game in a desktop window.

#include <chrono>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <functional>
#include <future>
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
#include "platform/base/thread_locale.hpp"
#include "platform/base/version.hpp"
#include "platform/device/data_folder.hpp"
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
#include "platform/sdl/window_surface_warmup.hpp"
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

// Every picture the game ships must load before the game starts; one line per broken file.
bool PicturesLoad(const std::vector<std::string>& broken) {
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

// The shipped files the game checks and reads before it starts, made while the window opens:
// the window is hidden until its first frame, so a broken file still shows nothing, and it is
// reported before a missing display, as when the checks came first.
struct ShippedFiles {
    std::vector<std::string> brokenPictures;
    std::exception_ptr textsFailed;
    std::exception_ptr adsFailed;
    aq::AdsConfig ads;
    std::exception_ptr sceneFailed;
    std::optional<aq::SceneConfig> scene;  // not for the demo
};

ShippedFiles ReadShippedFiles(bool scene) {
    const aq::CLocaleInThisThread cLocale;
    ShippedFiles files;
    files.brokenPictures = aq::FindBrokenPictures(aq::LoadShippedPictures());
    try {
        const aq::Localizator table;
    } catch (...) {
        files.textsFailed = std::current_exception();
    }
    try {
        files.ads = aq::LoadAdsConfig();
    } catch (...) {
        files.adsFailed = std::current_exception();
    }
    if (scene) {
        try {
            files.scene = aq::LoadSceneConfig();
        } catch (...) {
            files.sceneFailed = std::current_exception();
        }
    }
    return files;
}

std::future<ShippedFiles> StartReadingShippedFiles(bool scene) {
#ifndef __EMSCRIPTEN__
    try {
        return std::async(std::launch::async, ReadShippedFiles, scene);
    } catch (const std::system_error&) {
    }
#endif
    // The page has one thread: read when first asked for.
    return std::async(std::launch::deferred, ReadShippedFiles, scene);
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
    aq::DesktopAppServices services;
    std::string error;
    if (!services.Start(
            {options.dataDir, options.printUrls, options.verbose, &aq::GameStoredKeys()}, &error)) {
        std::cerr << "aqueduct: " << error << "; progress will not be kept\n";
    }
    // The sound clips are made while the shipped files are checked and the window opens. The
    // thread starts once the log's file and stderr take lines, and ends before they go (the
    // guard is declared after the services), so none of its lines is lost on a busy machine.
    aq::StartClipSynthesis(aq::CacheFolder::Location());
    struct SynthesisEnds {
        ~SynthesisEnds() { aq::FinishClipSynthesis(); }
    } const synthesisEnds;
    if (options.language) {
        services.SetSystemLanguage(*options.language);
    }
    services.SetLocalDate(options.date);
    // The window's class names the desktop entry, so the desktop shows its icon and name.
    // SDL reads these from the environment when it opens the window; a value already set wins.
    setenv("SDL_VIDEO_X11_WMCLASS", aq::kAppId, 0);
    setenv("SDL_VIDEO_WAYLAND_WMCLASS", aq::kAppId, 0);
#ifndef __EMSCRIPTEN__
    // The game takes no typed text, so Xlib's table of compose sequences for the player's
    // locale, which takes about 10 ms to parse as SDL opens the display, is left out while the
    // window opens. A table the player named is kept.
    const bool noCompose = std::getenv("XCOMPOSEFILE") == nullptr;
    if (noCompose) {
        setenv("XCOMPOSEFILE", "/dev/null", 0);
    }
#endif
    // Set before another thread starts: changing the environment beside a reader is a race.
    std::future<ShippedFiles> reading = StartReadingShippedFiles(!options.demo);
    // Without a font that draws, every text of the game would be invisible. The font library
    // is started and stopped here before the backend's (and never beside it).
    const std::filesystem::path font = aq::FindFontFile();
    std::string fontProblem;
#ifndef __EMSCRIPTEN__
    // The page's font is part of the game's own data package, cut when the site is built; and
    // a font library started and stopped before the backend's leaves the page's game broken.
    if (!font.empty()) {
        fontProblem = aq::FontProblem(font);
    }
#endif
    // What went wrong before the game could start, told in one order whatever finished first:
    // the pictures, the font, the texts, the scene's file, and last the display.
    auto shippedFilesFail = [&](ShippedFiles& files) {
        if (!PicturesLoad(files.brokenPictures)) {
            return true;
        }
        if (font.empty()) {
            std::cerr << "aqueduct: no font found: install " << aq::kFontPackage << "\n";
            return true;
        }
        if (!fontProblem.empty()) {
            std::cerr << "aqueduct: the font " << font.string() << " cannot be used ("
                      << fontProblem << "): reinstall " << aq::kFontPackage << "\n";
            aq::Log("the font " + font.string() + " cannot be used: " + fontProblem);
            return true;
        }
        for (const std::exception_ptr& failed : {files.textsFailed}) {
            if (failed) {
                std::rethrow_exception(failed);
            }
        }
        if (const std::optional<std::string> problem = aq::Localizator::Problem()) {
            std::cerr << "aqueduct: " << *problem << "\n";
            return true;
        }
        for (const std::exception_ptr& failed : {files.adsFailed, files.sceneFailed}) {
            if (failed) {
                std::rethrow_exception(failed);
            }
        }
        return false;
    };
    aq::Screen::Instance().SetTargetFrameRate(60);
    // The local ad service, consent manager and analytics sink outlive the scene.
    const aq::AnalyticsToFolder analytics(services.dataFolder());
    std::optional<aq::LocalAdSetup> ads;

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
    const bool opened = sdl.Open(window, &error);
    const std::string windowAt = MillisecondsSince(launched);
    aq::WindowSurfaceWarmup warmup;
#ifndef __EMSCRIPTEN__
    if (opened && sdl.rendererName() == "software") {
        warmup.Start(sdl.window());
    }
#endif
    ShippedFiles files = reading.get();
#ifndef __EMSCRIPTEN__
    if (noCompose) {
        // Programs the game starts (a browser for a link) get the player's own table.
        unsetenv("XCOMPOSEFILE");
    }
#endif
    if (shippedFilesFail(files)) {
        return 1;
    }
    if (!opened) {
        std::cerr << "aqueduct: " << error << "\n";
        return 1;
    }
    const std::string picturesAt = MillisecondsSince(launched);
    ads.emplace(files.ads, adsFill);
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
            scene = aq::BuildGameScene(engine, *files.scene);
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
            aq::AllowClipSynthesis();
            aq::Log("start-up: window at " + windowAt + ", files checked at " + picturesAt +
                    ", sound at " + audioAt + ", scene at " + sceneAt + ", first frame at " +
                    MillisecondsSince(launched));
        };
        warmup.Finish();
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
