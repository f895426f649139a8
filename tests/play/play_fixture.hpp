#pragma once
// The real scene, headless, over an in-memory store: what every level-play test starts from.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/game_scene.hpp"
#include "game/scene_config.hpp"
#include "platform/engine/camera.hpp"
#include "platform/engine/event_channel.hpp"
#include "platform/engine/tap_control.hpp"
#include "platform/engine/transform.hpp"
#include "platform/headless/headless_backend.hpp"
#include "platform/store/memory_preference_store.hpp"
#include "platform/store/preference_store.hpp"
#include "play/level_manager.hpp"
#include "play/pipe_behaviour.hpp"
#include "puzzle/create_level.hpp"
#include "screens/how_to_play_card.hpp"
#include "support/scene_globals.hpp"

namespace aq::testing_play {

inline const SceneConfig& Config() {
    static const SceneConfig config = LoadSceneConfig();
    return config;
}

class PlayTest : public ::testing::Test {
  protected:
    explicit PlayTest(int width = 1080, int height = 2160) : app_(width, height) {}

    void SetUp() override {
        scene_globals::Begin(&prefs_);
        // A player who has read the how-to-play card: it stands in front of no tap.
        prefs_.SetInt(HowToPlayCard::kSeenKey, 1);
        scene_ = BuildGameScene(app_.engine(), Config());
        app_.Step();
    }
    void TearDown() override { scene_globals::End(); }

    LevelManager& level() { return *scene_.levelManager; }

    // Starts a level and runs a frame, so the previous field is freed.
    void Start(int32_t number) {
        level().StartLevel(number);
        app_.Step();
    }

    PipeBehaviour* Tile(int x, int y) {
        const auto it = level().pipesList.find({static_cast<float>(x), static_cast<float>(y)});
        return it == level().pipesList.end() ? nullptr : it->second;
    }

    // A tap on the tile's centre, through the input path; then its turn finishes.
    void TapTile(const PipeBehaviour& tile) {
        const Vector3 p = scene_.pipeCamera->WorldToScreenPoint(tile.thisTransform->position());
        ASSERT_EQ(app_.engine().HitTest(p.xy()).tap, tile.GetComponent<TapControl>())
            << "the tile's centre is covered";
        app_.Tap(p.xy());
        app_.Advance(0.15f);
    }

    // The network's cells in hint order, each once.
    std::vector<Vector2> NetworkCells() {
        std::vector<Vector2> cells;
        for (const Vector2& c : level().createLevel()->pipesListToCheck) {
            if (std::find(cells.begin(), cells.end(), c) == cells.end()) {
                cells.push_back(c);
            }
        }
        return cells;
    }

    static bool Scrambled(const PipeBehaviour& tile) {
        return tile.rotatedAngle != 0 && tile.rotatedAngle != -360;
    }

    // Taps network tiles back to their generated orientation, in hint order, until the level
    // completes (a symmetric piece can be in place half a turn away, so that may come before
    // every tile is back).
    int SolveByTaps() {
        int taps = 0;
        for (const Vector2& c : NetworkCells()) {
            PipeBehaviour* tile = Tile(static_cast<int>(c.x), static_cast<int>(c.y));
            while (tile && Scrambled(*tile) && !level().levelComplete) {
                TapTile(*tile);
                ++taps;
                if (HasFatalFailure()) {
                    return taps;
                }
            }
        }
        return taps;
    }

    // Starts the level until its scramble does not leave it solved.
    void StartUnsolved(int32_t number) {
        for (int i = 0; i < 50; ++i) {
            Start(number);
            if (!level().levelComplete) {
                return;
            }
        }
        FAIL() << "level " << number << " kept starting solved";
    }

    HeadlessBackend app_;
    MemoryPreferenceStore prefs_;
    GameScene scene_;
};

// Every event of one name broadcast with an argument, in order.
class EventLog {
  public:
    explicit EventLog(std::string_view name) {
        EventChannel::Instance().Subscribe(
            name, [this](const std::string& text) { texts.push_back(text); });
    }
    std::vector<std::string> texts;
};

}  // namespace aq::testing_play
