#pragma once
// The real scene assembly, headless, with the local ad service and consent manager installed,
// events recorded and an in-memory store: what the ads and services wiring tests start from.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/game_scene.hpp"
#include "game/scene_config.hpp"
#include "platform/base/random.hpp"
#include "platform/engine/event_channel.hpp"
#include "platform/engine/main_thread_dispatcher.hpp"
#include "platform/engine/rect_transform.hpp"
#include "platform/headless/headless_backend.hpp"
#include "platform/sim/ad_local_service.hpp"
#include "platform/sim/analytics_recorder.hpp"
#include "platform/sim/consent_local_manager.hpp"
#include "platform/store/memory_preference_store.hpp"
#include "platform/store/preference_store.hpp"
#include "platform/ui/button.hpp"
#include "play/level_manager.hpp"
#include "screens/how_to_play_card.hpp"
#include "support/scene_globals.hpp"

namespace aq::testing_wired {

constexpr float kVideoSeconds = 2.0f;

class WiredScene {
  public:
    // `prefs` outlives this; a later WiredScene over the same store is the next launch.
    explicit WiredScene(PreferenceStore& prefs, std::optional<bool> consentAnswer = true)
        : WiredScene(prefs, consentAnswer, 1080, 2160, "English") {}
    // On a screen of its own and in a device language of its own.
    WiredScene(PreferenceStore& prefs, std::optional<bool> consentAnswer, int width, int height,
               const std::string& language)
        : app_(width, height) {
        app_.app().SetSystemLanguage(language);
        // A player who has read the how-to-play card: it stands in front of no tap.
        prefs.SetInt(HowToPlayCard::kSeenKey, 1);
        scene_globals::Begin(&prefs);
        AnalyticsService::SetInstance(&events);
        AdLocalService::Settings settings;
        settings.delaySeconds = 0.0;
        settings.videoSeconds = kVideoSeconds;
        settings.seed = 7;
        ads = std::make_unique<AdLocalService>(settings);
        ConsentLocalManager::Settings consentSettings;
        consentSettings.delaySeconds = 0.0;
        consentSettings.storedAnswer = consentAnswer;
        consent = std::make_unique<ConsentLocalManager>(consentSettings);
        AdService::SetShared(ads.get());
        ConsentManager::SetShared(consent.get());
        scene = BuildGameScene(app_.engine(), LoadSceneConfig());
        Settle();
    }
    ~WiredScene() {
        app_.engine().Clear();
        AdService::SetShared(nullptr);
        ConsentManager::SetShared(nullptr);
        AnalyticsService::SetInstance(nullptr);
        scene_globals::End();
    }

    HeadlessBackend& app() { return app_; }
    LevelManager& level() { return *scene.levelManager; }

    // Lets the services answer everything asked so far and the hooks run.
    void Settle(int frames = 3) {
        for (int i = 0; i < frames; ++i) {
            consent->WaitIdle();
            ads->WaitIdle();
            app_.Step();
        }
    }

    // What a level button does: starts the level and closes the selection screen.
    void PlayLevel(int32_t number) {
        level().StartLevel(number);
        scene.selection.onLevelButtonClick->Invoke();
        Settle();
    }

    // A player's tap on the button's centre; fails when something covers it.
    void TapButton(const Button* button) {
        ASSERT_NE(button, nullptr);
        const auto corners = button->rectTransform()->GetWorldCorners();
        const Vector2 centre = ((corners[0] + corners[2]) * 0.5f).xy();
        ASSERT_EQ(app_.engine().HitTest(centre).control, button) << "the button is covered";
        app_.Tap(centre);
        Settle();
    }

    bool Called(const std::string& call) const {
        const auto calls = ads->calls();
        return std::find(calls.begin(), calls.end(), call) != calls.end();
    }

    std::vector<AnalyticsEvent> Events(std::string_view name) const {
        std::vector<AnalyticsEvent> out;
        for (const auto& e : events.events()) {
            if (e.name == name) {
                out.push_back(e);
            }
        }
        return out;
    }

  private:
    // First, so that every scramble, biome and colour of the scene repeats run after run.
    Random::ClockPin clockPin_{0x5EED2026ULL};

  public:
    AnalyticsRecorder events;
    std::unique_ptr<AdLocalService> ads;
    std::unique_ptr<ConsentLocalManager> consent;
    GameScene scene;

  private:
    HeadlessBackend app_;
};

}  // namespace aq::testing_wired
