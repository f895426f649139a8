// Time never depends on frames: the game run as a window runs it, with frames ten times
// sparser than normal and asleep whenever nothing is due, still shows each timed element at
// its time, within one of those frames.

#include <gtest/gtest.h>

#include <cmath>
#include <optional>

#include "ads/ad_interstitial.hpp"
#include "game/save_notice.hpp"
#include "platform/base/random.hpp"
#include "platform/engine/camera.hpp"
#include "platform/engine/coroutine.hpp"
#include "platform/engine/game_object.hpp"
#include "platform/engine/tap_control.hpp"
#include "platform/engine/time.hpp"
#include "platform/services/ad_service.hpp"
#include "platform/sim/ad_overlay.hpp"
#include "platform/store/memory_preference_store.hpp"
#include "platform/ui/text.hpp"
#include "play/pipe_behaviour.hpp"
#include "scenery/vehicle.hpp"
#include "wired_scene_fixture.hpp"

namespace aq {
namespace {

using testing_wired::kVideoSeconds;
using testing_wired::WiredScene;

constexpr float kSparse = 10.0f / 60.0f;
constexpr double kSlack = 1e-4;

// The first game time at which `seen` holds after a frame of a sparse, sleeping run of
// `seconds`; none when it does not.
template <typename F>
std::optional<double> FirstSeen(WiredScene& w, float seconds, F seen) {
    std::optional<double> at;
    w.app().RunLikeAWindow(seconds, kSparse, [&] {
        if (!at && seen()) {
            at = w.app().time();
        }
    });
    return at;
}

void ExpectOnTime(std::optional<double> at, double due, const char* what) {
    ASSERT_TRUE(at.has_value()) << what << " never came";
    EXPECT_GE(*at, due - kSlack) << what << " came early";
    EXPECT_LE(*at, due + kSparse + kSlack) << what << " came late";
}

const AdOverlay* OverlayOf(WiredScene& w) {
    for (GameObject* o : w.app().engine().Objects()) {
        if (const auto* overlay = o->GetComponent<AdOverlay>()) {
            return overlay;
        }
    }
    return nullptr;
}

TEST(SparseFrames, TheInterstitialsTapGraceAndCloseButtonKeepTheirTimes) {
    MemoryPreferenceStore prefs;
    WiredScene w(prefs);
    w.PlayLevel(1);
    w.level().SetQuestions(20);
    for (int i = 0; i < 20 && !w.level().levelComplete; ++i) {
        w.level().Question();
    }
    ASSERT_TRUE(w.level().levelComplete);
    w.ads->Cache(AdTypeCode::Interstitial);
    w.Settle();
    AdInterstitial::_random = 0.0f;
    ShowLevelSelection(w.scene);
    w.Settle(1);
    AdInterstitial::_random = 1.0f;
    ASSERT_TRUE(w.ads->display().interstitialShowing);
    const double shown = w.app().time();
    const AdOverlay* overlay = OverlayOf(w);
    ASSERT_NE(overlay, nullptr);
    const GameObject* close = overlay->closeButton->gameObject();
    EXPECT_FALSE(close->activeSelf());

    // A tap within the grace is the game's; one after it is a click on the ad.
    const Vector2 middle{540.0f, 1080.0f};
    w.app().RunLikeAWindow(0.5f, kSparse);
    w.app().engine().Tap(middle);
    w.app().RunLikeAWindow(0.01f, kSparse);
    EXPECT_TRUE(w.Events("Щелчок по рекламе").empty()) << "a tap at 0.5 s clicked the ad";

    const auto closeShown = FirstSeen(w, 2.0f, [&] { return close->activeInHierarchy(); });
    ExpectOnTime(closeShown, shown + AdOverlay::kInterstitialCloseSeconds, "the close button");
    ASSERT_TRUE(w.ads->display().interstitialShowing);
    w.app().engine().Tap(middle);
    w.app().RunLikeAWindow(0.01f, kSparse);
    w.Settle();
    EXPECT_EQ(w.Events("Щелчок по рекламе").size(), 1u);
}

TEST(SparseFrames, TheSaveNoticeGoesAtItsTime) {
    MemoryPreferenceStore prefs;
    WiredScene w(prefs);
    prefs.MarkSaveFailure(SaveFailure::DiskFull, "/data/aqueduct");
    w.app().RunLikeAWindow(0.01f, kSparse);
    const GameObject* panel = w.scene.saveNotice->panel;
    ASSERT_TRUE(panel->activeSelf());
    const double shown = w.app().time() - 0.01;
    const auto gone =
        FirstSeen(w, SaveNotice::kShowSeconds + 2.0f, [&] { return !panel->activeSelf(); });
    ExpectOnTime(gone, shown + SaveNotice::kShowSeconds, "the notice's end");
}

TEST(SparseFrames, TheRewardedVideosCountdownAndEndKeepTheirTimes) {
    MemoryPreferenceStore prefs;
    WiredScene w(prefs);
    w.ads->Cache(AdTypeCode::RewardedVideo);
    w.Settle();
    ASSERT_TRUE(w.ads->Show(AdTypeCode::RewardedVideo));
    const double shown = w.app().time();
    w.app().RunLikeAWindow(0.01f, kSparse);
    ASSERT_TRUE(w.ads->display().rewardedVideoShowing);
    const AdOverlay* overlay = OverlayOf(w);
    ASSERT_NE(overlay, nullptr);
    const std::string first = overlay->countdown->text;
    std::optional<double> ticked;
    const auto ended = FirstSeen(w, kVideoSeconds + 1.0f, [&] {
        if (!ticked && overlay->countdown->text != first) {
            ticked = w.app().time();
        }
        return !w.ads->display().rewardedVideoShowing;
    });
    ExpectOnTime(ticked, shown + 1.0, "the countdown's next second");
    ExpectOnTime(ended, shown + kVideoSeconds, "the video's end");
}

Coroutine Resume(double* at) {
    co_await WaitSeconds{1.3f};
    *at = Time::time();
}

TEST(SparseFrames, RoutinesAndAHeldTileKeepTheirTimes) {
    MemoryPreferenceStore prefs;
    WiredScene w(prefs);
    w.PlayLevel(1);
    w.app().RunLikeAWindow(1.0f, kSparse);

    double resumed = -1.0;
    const double started = w.app().time();
    w.app().engine().StartCoroutine(Resume(&resumed));
    w.app().RunLikeAWindow(2.0f, kSparse);
    ExpectOnTime(resumed, started + 1.3, "the routine");

    // A press held still on a tile locks it after the hold time.
    const PipeBehaviour* tile = nullptr;
    for (GameObject* o : w.app().engine().Objects()) {
        if (const auto* t = o->GetComponent<PipeBehaviour>(); t && o->activeInHierarchy()) {
            tile = t;
            break;
        }
    }
    ASSERT_NE(tile, nullptr);
    const Vector3 at = w.scene.pipeCamera->WorldToScreenPoint(tile->transform()->position());
    ASSERT_EQ(w.app().engine().HitTest({at.x, at.y}).tap,
              tile->gameObject()->GetComponent<TapControl>());
    w.app().PointerDown({at.x, at.y});
    w.app().RunLikeAWindow(0.001f, kSparse);
    const double pressed = w.app().time() - 0.001;
    const auto locked = FirstSeen(w, 1.0f, [&] { return tile->locked(); });
    ExpectOnTime(locked, pressed + TapControl::kHoldSeconds, "the hold");
    w.app().PointerUp({at.x, at.y});
}

// The vehicle waits and drives by tweens: its start and arrival in a sparse, sleeping run
// match those of a run at the normal frame rate within one sparse frame.
struct Drive {
    double starts = -1.0;
    double arrives = -1.0;
};

Drive WatchTheVehicle(bool sparse) {
    EngineRandom().InitState(2026);  // both runs draw the same wait and drive
    MemoryPreferenceStore prefs;
    WiredScene w(prefs);
    const Vehicle* vehicle = nullptr;
    for (GameObject* o : w.app().engine().Objects()) {
        if (const auto* v = o->GetComponent<Vehicle>()) {
            vehicle = v;
        }
    }
    if (!vehicle) {
        ADD_FAILURE() << "no vehicle";
        return {};
    }
    const float from = vehicle->transform()->position().x;
    const float to = vehicle->endPosition.x;
    Drive d;
    const auto look = [&] {
        const float x = vehicle->transform()->position().x;
        if (d.starts < 0.0 && x != from) {
            d.starts = w.app().time();
        }
        if (d.arrives < 0.0 && x == to) {
            d.arrives = w.app().time();
        }
    };
    constexpr float kLongestDrive = 30.0f + 10.0f + 1.0f;
    if (sparse) {
        w.app().RunLikeAWindow(kLongestDrive, kSparse, look);
    } else {
        // Once it has arrived, nothing more is looked at.
        for (int i = 0; i < static_cast<int>(kLongestDrive * 60.0f) && d.arrives < 0.0; ++i) {
            w.app().Step(1.0f / 60.0f);
            look();
        }
    }
    return d;
}

TEST(SparseFrames, TheVehicleStartsAndArrivesOnTime) {
    const Drive normal = WatchTheVehicle(false);
    const Drive sparse = WatchTheVehicle(true);
    ASSERT_GT(normal.starts, 0.0);
    ASSERT_GT(normal.arrives, normal.starts);
    EXPECT_NEAR(sparse.starts, normal.starts, kSparse + kSlack);
    EXPECT_NEAR(sparse.arrives, normal.arrives, kSparse + kSlack);
}

}  // namespace
}  // namespace aq
