// The game in a software window that draws again only what changed stays, frame after frame,
// exactly as a second window drawing every frame in full: the level selection, a level start,
// tiles turning, the fountains and the vehicle, and the way back to the selection.

#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdint>
#include <string>
#include <vector>

#include "game/game_scene.hpp"
#include "game/scene_config.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/event_channel.hpp"
#include "platform/engine/main_thread_dispatcher.hpp"
#include "platform/sdl/sdl_backend.hpp"
#include "platform/store/memory_preference_store.hpp"
#include "platform/store/preference_store.hpp"
#include "play/level_manager.hpp"
#include "services/privacy_policy.hpp"

namespace aq {
namespace {

TEST(PartialDrawing, TheGameDrawnByChangesMatchesItDrawnInFull) {
    MemoryPreferenceStore prefs;
    SetPlayerPrefs(&prefs);
    prefs.SetString(PrivacyPolicy::kAnswerKey, "True");
    EventChannel::Instance().Clear();
    WindowOptions o;
    o.width = 270;
    o.height = 540;
    o.offscreen = true;
    o.renderer = WindowOptions::Renderer::Software;
    std::string error;
    SdlBackend full;
    ASSERT_TRUE(full.Open(o, &error)) << error;
    SdlBackend sdl;
    ASSERT_TRUE(sdl.Open(o, &error)) << error;
    {
        Engine engine;
        const GameScene scene = BuildGameScene(engine, LoadSceneConfig());
        auto pixels = [&](SdlBackend& window) {
            std::vector<uint32_t> out(static_cast<std::size_t>(o.width * o.height));
            EXPECT_EQ(SDL_RenderReadPixels(window.renderer(), nullptr, SDL_PIXELFORMAT_ARGB8888,
                                           out.data(), o.width * 4),
                      0);
            return out;
        };
        int presented = 0;
        for (int frame = 0; frame < 240; ++frame) {
            if (frame == 20) {
                scene.levelManager->StartLevel(1);
            }
            if (frame > 40 && frame % 12 == 0) {
                // Across the field, a tap every fifth of a second.
                const int k = frame / 12;
                engine.Tap({45.0f + 90.0f * static_cast<float>(k % 3),
                            160.0f + 70.0f * static_cast<float>(k % 4)});
            }
            if (frame == 200) {
                scene.levelManager->StartLevel(2);
            }
            if (!sdl.Frame(engine, 1.0f / 60.0f)) {
                continue;
            }
            ++presented;
            full.Draw(engine);
            ASSERT_EQ(pixels(sdl), pixels(full)) << "frame " << frame;
        }
        EXPECT_GT(presented, 150);
        engine.Clear();
    }
    MainThreadDispatcher::Instance().Clear();
    EventChannel::Instance().Clear();
    SetPlayerPrefs(nullptr);
}

}  // namespace
}  // namespace aq
