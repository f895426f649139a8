// The game in a software window that draws again only what changed stays, frame after frame,
// exactly as a second window drawing every frame in full: the level selection, a level start,
// tiles turning, the fountains and the vehicle, and the way back to the selection.

#include <gtest/gtest.h>

#include <string>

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

TEST(PartialDrawing, TheGameDrawnByChangesMatchesItDrawnInFull) {
    MemoryPreferenceStore prefs;
    scene_globals::Begin(&prefs);
    prefs.SetString(PrivacyPolicy::kAnswerKey, "True");
    test::TwinWindows twins;
    std::string error;
    ASSERT_TRUE(twins.Open(270, 540, &error)) << error;
    {
        Engine engine;
        const GameScene scene = BuildGameScene(engine, LoadSceneConfig());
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
            if (!twins.changes.Frame(engine, 1.0f / 60.0f)) {
                continue;
            }
            ++presented;
            twins.full.Draw(engine);
            ASSERT_EQ(twins.Pixels(twins.changes), twins.Pixels(twins.full)) << "frame " << frame;
        }
        EXPECT_GT(presented, 150);
        engine.Clear();
    }
    scene_globals::End();
}

}  // namespace
}  // namespace aq
