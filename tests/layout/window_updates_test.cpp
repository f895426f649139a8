// The software window is sent only the rectangles a frame drew again: every pixel that differs
// from the frame before lies inside them, frame after frame of the game (a level start, tiles
// turning, the fountains and the vehicle), so the window shows what was drawn.

#include <gtest/gtest.h>

#include <SDL.h>

#include <string>
#include <vector>

#include "../sdl/twin_windows.hpp"
#include "game/game_scene.hpp"
#include "game/scene_config.hpp"
#include "platform/engine/engine.hpp"
#include "platform/store/memory_preference_store.hpp"
#include "play/level_manager.hpp"
#include "services/privacy_policy.hpp"
#include "support/scene_globals.hpp"

namespace aq {
namespace {

bool Inside(const std::vector<SDL_Rect>& rects, int x, int y) {
    for (const SDL_Rect& r : rects) {
        if (x >= r.x && x < r.x + r.w && y >= r.y && y < r.y + r.h) {
            return true;
        }
    }
    return false;
}

TEST(WindowUpdates, EveryChangedPixelIsInTheRectanglesSent) {
    MemoryPreferenceStore prefs;
    scene_globals::Begin(&prefs);
    prefs.SetString(PrivacyPolicy::kAnswerKey, "True");
    test::TwinWindows twins;
    std::string error;
    ASSERT_TRUE(twins.Open(270, 540, &error)) << error;
    {
        Engine engine;
        const GameScene scene = BuildGameScene(engine, LoadSceneConfig());
        std::vector<uint32_t> shown;
        int partial = 0;
        for (int frame = 0; frame < 200; ++frame) {
            if (frame == 20) {
                scene.levelManager->StartLevel(1);
            }
            if (frame > 40 && frame % 9 == 0) {
                const int k = frame / 9;
                engine.Tap({45.0f + 90.0f * static_cast<float>(k % 3),
                            160.0f + 70.0f * static_cast<float>(k % 4)});
            }
            if (!twins.changes.Frame(engine, 1.0f / 60.0f)) {
                continue;
            }
            std::vector<uint32_t> now = twins.Pixels(twins.changes);
            const std::vector<SDL_Rect>* sent = twins.changes.rasterizer().ChangedPixels();
            if (sent && !shown.empty()) {
                ++partial;
                for (int y = 0; y < twins.options.height; ++y) {
                    for (int x = 0; x < twins.options.width; ++x) {
                        const std::size_t i = static_cast<std::size_t>(y * twins.options.width + x);
                        ASSERT_TRUE(now[i] == shown[i] || Inside(*sent, x, y))
                            << "frame " << frame << ", pixel " << x << "," << y;
                    }
                }
            }
            shown = std::move(now);
        }
        // Most frames send only what they changed.
        EXPECT_GT(partial, 100);
        engine.Clear();
    }
    scene_globals::End();
}

}  // namespace
}  // namespace aq
