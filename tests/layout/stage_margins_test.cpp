// A window wider than a phone plays in a stage: beside it the window shows the backdrop (and
// the interface, where a panel's dim layer reaches), never the world or the field. The road,
// the vehicle parked at its end and the field's fountains are cut at the stage's edges.

#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "game/game_scene.hpp"
#include "game/scene_config.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/screen.hpp"
#include "platform/sdl/sdl_backend.hpp"
#include "platform/store/memory_preference_store.hpp"
#include "play/level_manager.hpp"
#include "screens/how_to_play_card.hpp"
#include "services/privacy_policy.hpp"
#include "support/scene_globals.hpp"

namespace aq {
namespace {

constexpr int kWidth = 800;
constexpr int kHeight = 450;

std::vector<uint32_t> Pixels(const SdlBackend& window) {
    std::vector<uint32_t> out(static_cast<std::size_t>(kWidth * kHeight));
    EXPECT_EQ(SDL_RenderReadPixels(window.renderer(), nullptr, SDL_PIXELFORMAT_ARGB8888, out.data(),
                                   kWidth * 4),
              0);
    return out;
}

// The pixels once drawing again changes nothing: the first drawings of a picture may come from
// a scaled copy while its exact copy is made.
template <class DrawIt>
std::vector<uint32_t> Settled(const SdlBackend& window, DrawIt draw) {
    draw();
    std::vector<uint32_t> last = Pixels(window);
    for (int i = 0; i < 50; ++i) {
        draw();
        std::vector<uint32_t> now = Pixels(window);
        if (now == last) {
            break;
        }
        last = std::move(now);
        SDL_Delay(10);
    }
    return last;
}

TEST(StageMargins, TheMarginsShowTheBackdropNotTheWorld) {
    MemoryPreferenceStore prefs;
    scene_globals::Begin(&prefs);
    prefs.SetString(PrivacyPolicy::kAnswerKey, "True");
    SdlBackend sdl;
    WindowOptions options;
    options.width = kWidth;
    options.height = kHeight;
    options.offscreen = true;
    options.renderer = WindowOptions::Renderer::Software;
    std::string error;
    ASSERT_TRUE(sdl.Open(options, &error)) << error;
    {
        Engine engine;
        const GameScene scene = BuildGameScene(engine, LoadSceneConfig());
        engine.Tick(1.0f / 60.0f);
        scene.levelManager->StartLevel(1);
        scene.howToPlay->root->SetActive(false);
        for (int i = 0; i < 60; ++i) {
            engine.Tick(1.0f / 60.0f);
        }
        const PixelRect stage = Screen::Instance().stage();
        ASSERT_GT(stage.x, 100.0f) << "a stage with margins";
        const auto left = static_cast<int>(stage.x);
        const auto right = static_cast<int>(stage.x + stage.width);

        // The road runs 6 world units past the view on either side; a vehicle waits at an end.
        const DrawList& frame = engine.drawList();
        bool pastTheStage = false;
        DrawList uncut;
        uncut.screenWidth = frame.screenWidth;
        uncut.screenHeight = frame.screenHeight;
        for (const DrawCommand& c : frame.commands) {
            if (c.cutAtScreen) {
                pastTheStage = pastTheStage || c.center.x + c.size.x * 0.5f > stage.width + 50.0f;
            } else {
                uncut.commands.push_back(c);
            }
        }
        ASSERT_TRUE(pastTheStage) << "something of the world is placed beside the stage";
        ASSERT_TRUE(uncut.commands.front().kind == DrawKind::Mesh) << "the backdrop, first";

        const std::vector<uint32_t> game = Settled(sdl, [&] { sdl.Draw(engine); });
        const std::vector<uint32_t> without = Settled(sdl, [&] {
            sdl.rasterizer().Draw(uncut, {0.0f, 0.0f, 0.0f, 1.0f}, nullptr, stage.x);
        });

        EXPECT_NE(without[0], 0xff000000u) << "the backdrop fills the margins";
        int differing = 0;
        int firstX = -1;
        int firstY = -1;
        int inside = 0;
        for (int y = 0; y < kHeight; ++y) {
            for (int x = 0; x < kWidth; ++x) {
                const auto i = static_cast<std::size_t>(y * kWidth + x);
                if (x >= left && x < right) {
                    inside += game[i] != without[i] ? 1 : 0;
                } else if (game[i] != without[i]) {
                    if (differing++ == 0) {
                        firstX = x;
                        firstY = y;
                    }
                }
            }
        }
        EXPECT_EQ(differing, 0) << "margin pixels of the world or the field, the first at ("
                                << firstX << ", " << firstY << ")";
        EXPECT_GT(inside, (right - left) * kHeight / 2) << "the stage shows the level";
        engine.Clear();
    }
    scene_globals::End();
}

}  // namespace
}  // namespace aq
