#pragma once
// The whole scene, headless, over an in-memory store, driven the way a player drives it: taps
// on what a tap at that point reaches, and keys.

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "game/game_scene.hpp"
#include "game/keyboard_play.hpp"
#include "game/scene_config.hpp"
#include "persistence/localizator.hpp"
#include "platform/base/random.hpp"
#include "platform/engine/camera.hpp"
#include "platform/engine/event_channel.hpp"
#include "platform/engine/game_object.hpp"
#include "platform/engine/rect_transform.hpp"
#include "platform/engine/tap_control.hpp"
#include "platform/engine/transform.hpp"
#include "platform/headless/headless_backend.hpp"
#include "platform/store/memory_preference_store.hpp"
#include "platform/store/preference_store.hpp"
#include "platform/ui/button.hpp"
#include "play/level_manager.hpp"
#include "play/pipe_behaviour.hpp"
#include "screens/how_to_play_card.hpp"
#include "screens/level_button.hpp"
#include "screens/levels_list.hpp"
#include "screens/sound_clips.hpp"
#include "support/scene_globals.hpp"

namespace aq::test {

inline std::set<std::string> ClipNames(const std::vector<PcmClip>& clips) {
    std::set<std::string> names;
    for (const PcmClip& c : clips) {
        names.insert(c.name);
    }
    return names;
}

// The time the scene tests' generators read instead of the clock.
inline constexpr uint64_t kPinnedClock = 0x5EED2026ULL;

inline const SceneConfig& Config() {
    static const SceneConfig config = LoadSceneConfig();
    return config;
}

class SceneTest : public ::testing::Test {
  protected:
    explicit SceneTest(int width = 540, int height = 1080) : app_(width, height) {}

    void SetUp() override {
        scene_globals::Begin(&prefs_);
        // A player who has read the how-to-play card: it stands in front of no tap.
        prefs_.SetInt(HowToPlayCard::kSeenKey, 1);
        scene_ = BuildGameScene(app_.engine(), Config());
        app_.Step();
        app_.Step();
        AnswerStartUpWindows();
    }
    void TearDown() override {
        app_.engine().Clear();
        scene_globals::End();
    }

    LevelManager& level() { return *scene_.levelManager; }

    // Windows of other parts of the game that greet a new player (privacy, ad consent) are
    // answered first, so they do not stand in front of what the tests tap.
    void AnswerStartUpWindows() {
        for (int round = 0; round < 4; ++round) {
            bool answered = false;
            for (GameObject* object : app_.engine().Objects()) {
                auto* button = object->GetComponent<Button>();
                if (button && (object->name() == "Agree" || object->name() == "Accept") &&
                    Reachable(button)) {
                    app_.Tap(Centre(button));
                    app_.Step();
                    answered = true;
                }
            }
            if (!answered) {
                return;
            }
        }
    }

    static Vector2 Centre(const Selectable* control) {
        const auto corners = control->rectTransform()->GetWorldCorners();
        return ((corners[0] + corners[2]) * 0.5f).xy();
    }
    bool Reachable(const Selectable* control) {
        return control && control->IsUsable() &&
               app_.engine().HitTest(Centre(control)).control == control;
    }

    // A tap on the control's centre, which must reach it; then a frame.
    void Tap(const Selectable* control) {
        ASSERT_NE(control, nullptr);
        ASSERT_TRUE(Reachable(control)) << control->gameObject()->name() << " cannot be tapped";
        app_.Tap(Centre(control));
        app_.Step();
    }

    void Key(Key key) {
        scene_.keyboard->OnKey(key);
        app_.Step();
    }

    LevelButton* LevelButtonFor(int number) {
        const LevelsList* list = scene_.selection.levelsList;
        for (int r = 0; r < LevelsList::height; ++r) {
            for (int c = 0; c < LevelsList::width; ++c) {
                LevelButton* b = list->ButtonAt(r, c);
                if (b && b->levelNumber == number) {
                    return b;
                }
            }
        }
        return nullptr;
    }

    PipeBehaviour* Tile(Vector2 cell) {
        const auto it = level().pipesList.find(cell);
        return it == level().pipesList.end() ? nullptr : it->second;
    }

    // Taps the network's tiles back into place until the level completes.
    void SolveByTaps() {
        std::vector<Vector2> cells;
        for (const Vector2& c : level().createLevel()->pipesListToCheck) {
            if (std::find(cells.begin(), cells.end(), c) == cells.end()) {
                cells.push_back(c);
            }
        }
        for (const Vector2& c : cells) {
            PipeBehaviour* tile = Tile(c);
            while (tile && tile->rotatedAngle != 0 && tile->rotatedAngle != -360 &&
                   !level().levelComplete) {
                const Vector3 p =
                    scene_.pipeCamera->WorldToScreenPoint(tile->thisTransform->position());
                ASSERT_EQ(app_.engine().HitTest(p.xy()).tap, tile->GetComponent<TapControl>());
                app_.Tap(p.xy());
                app_.Advance(0.15f);
            }
        }
        ASSERT_TRUE(level().levelComplete);
    }

    // Starts the level from its button until its scramble does not leave it solved.
    void StartUnsolved(int number) {
        for (int i = 0; i < 30; ++i) {
            if (scene_.selection.root->activeSelf()) {
                ASSERT_NO_FATAL_FAILURE(Tap(LevelButtonFor(number)->button));
            } else {
                level().StartLevel(number);
                app_.Step();
            }
            if (!level().levelComplete) {
                return;
            }
            scene_.complete.root->SetActive(false);
        }
        FAIL() << "level " << number << " kept starting solved";
    }

    // First, so that every scramble, biome and colour of the scene repeats run after run.
    Random::ClockPin clockPin_{kPinnedClock};
    HeadlessBackend app_;
    MemoryPreferenceStore prefs_;
    GameScene scene_;
};

}  // namespace aq::test
