// What the local ad service and consent manager show: the overlays follow the service's state
// and the player's taps reach the service's actions.

#include "platform/sim/ad_overlay.hpp"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <vector>

#include "platform/engine/canvas.hpp"
#include "platform/engine/game_object.hpp"
#include "platform/engine/rect_transform.hpp"
#include "platform/headless/headless_backend.hpp"
#include "platform/services/ad_listeners.hpp"
#include "platform/services/consent_form.hpp"
#include "platform/services/consent_listeners.hpp"
#include "platform/sim/ad_local_service.hpp"
#include "platform/sim/ad_overlay_prefabs.hpp"
#include "platform/sim/consent_dialog.hpp"
#include "platform/sim/consent_local_manager.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/image.hpp"
#include "recording_ad_listener.hpp"

namespace aq {
namespace {

// The callbacks that the player's taps cause.
const std::set<std::string> kTapEffects = {
    "banner clicked",        "interstitial closed", "interstitial clicked", "video finished",
    "video closed finished", "video closed",        "video clicked"};

// Texts of the table the overlays use; any other id has none.
std::string English(std::string_view id) {
    static const std::map<std::string, std::string, std::less<>> kTexts = {
        {"ad_label", "Ad"},
        {"ad_skip", "Skip"},
        {"ad_reward_countdown", "Reward in {n} s"},
        {"consent_title", "Ads and your data"},
        {"consent_text", "May our ad partners use your data?"},
        {"consent_accept", "Accept"},
        {"consent_decline", "Decline"},
    };
    const auto it = kTexts.find(id);
    return it == kTexts.end() ? std::string() : it->second;
}

Vector2 CenterOf(const Component* c) {
    const auto w = c->transform()->rectTransform()->GetWorldCorners();
    return {(w[0].x + w[2].x) * 0.5f, (w[0].y + w[2].y) * 0.5f};
}

AdLocalService::Settings QuickOverlayAds() {
    AdLocalService::Settings s;
    s.delaySeconds = 0.0;
    s.fillRate = 1.0f;
    s.videoSeconds = 5.0f;
    s.seed = 7;
    return s;
}

class AdOverlayTest : public ::testing::Test {
  protected:
    AdOverlayTest() {
        ads.SetBannerCallbacks(&taps);
        ads.SetInterstitialCallbacks(&taps);
        ads.SetRewardedVideoCallbacks(&taps);
        ads.Initialize("key", AdTypeCode::All, true);
        ads.WaitIdle();
        AdOverlayConfig config;
        config.texts = English;
        config.addClock = true;
        overlays = BuildAdOverlays(app.engine(), &ads, nullptr, config);
        app.Step();
    }
    ~AdOverlayTest() override {
        ads.SetBannerCallbacks(nullptr);
        ads.SetInterstitialCallbacks(nullptr);
        ads.SetRewardedVideoCallbacks(nullptr);
    }

    // Taps the control and waits for the callbacks the tap caused.
    void TapOn(const Component* control) {
        app.Tap(CenterOf(control));
        ads.WaitIdle();
    }
    // Find answers only objects shown now.
    bool Showing(const char* part) { return app.engine().Find(part) != nullptr; }

    RecordingAdListener taps;  // outlives the service, which may still be calling it
    HeadlessBackend app;
    AdLocalService ads{QuickOverlayAds()};
    AdOverlays overlays;
};

TEST_F(AdOverlayTest, PartsFollowWhatTheServicePlays) {
    std::vector<float> banner;
    overlays.ads->bannerChanged.AddListener([&](float pixels) { banner.push_back(pixels); });
    EXPECT_FALSE(Showing("AdBanner"));
    EXPECT_FALSE(Showing("AdInterstitial"));
    EXPECT_FALSE(Showing("AdRewardedVideo"));

    ads.Show(AdTypeCode::BannerTop);
    app.Step();
    EXPECT_TRUE(Showing("AdBanner"));
    EXPECT_NE(app.lastFrame().FindText("Ad"), nullptr);

    ads.Hide(AdTypeCode::Banner);
    app.Step();
    EXPECT_FALSE(Showing("AdBanner"));
    // 56 interface units of a 540-unit-wide overlay on a 540-pixel screen.
    EXPECT_EQ(banner, (std::vector<float>{56.0f, 0.0f}));

    ads.Cache(AdTypeCode::Interstitial);
    ads.WaitIdle();
    ASSERT_TRUE(ads.Show(AdTypeCode::Interstitial));
    app.Step();
    EXPECT_TRUE(Showing("AdInterstitial"));
    EXPECT_FALSE(Showing("AdRewardedVideo"));
}

TEST_F(AdOverlayTest, BannerSitsAtTheTopOfTheSafeAreaAndTakesTheTap) {
    // A notch of 60 pixels at the top; the banner hangs just below it.
    app.SetSafeArea({0.0f, 0.0f, 540.0f, 1020.0f});
    ads.Show(AdTypeCode::BannerTop);
    app.Step();
    const auto corners = overlays.bannerButton->transform()->rectTransform()->GetWorldCorners();
    EXPECT_NEAR(corners[2].y, 1020.0f, 0.01f);
    EXPECT_NEAR(corners[0].x, 0.0f, 0.01f);
    EXPECT_NEAR(corners[2].x, 540.0f, 0.01f);

    TapOn(overlays.bannerButton);
    EXPECT_EQ(taps.LinesAmong(kTapEffects), std::vector<std::string>{"banner clicked"});
}

TEST_F(AdOverlayTest, TakesTapsBeforeTheGameInterface) {
    // A game button right where the banner strip lies.
    GameObject* game = app.engine().CreateObject("GameCanvas");
    game->AddComponent<RectTransform>();
    game->AddComponent<Canvas>()->sortingOrder = 0;
    GameObject* o = app.engine().CreateObject("GameButton", game->transform());
    auto* r = o->AddComponent<RectTransform>();
    r->SetAnchors({0.5f, 1.0f}, {0.5f, 1.0f});
    r->SetPivot({0.5f, 1.0f});
    r->SetSizeDelta({200.0f, 40.0f});
    o->AddComponent<Image>();
    int gameClicks = 0;
    o->AddComponent<Button>()->onClick.AddListener([&] { ++gameClicks; });
    app.Step();

    const Vector2 point = CenterOf(r);
    app.Tap(point);
    EXPECT_EQ(gameClicks, 1);

    ads.Show(AdTypeCode::BannerTop);
    app.Step();
    app.Tap(point);
    ads.WaitIdle();
    EXPECT_EQ(gameClicks, 1);
    EXPECT_EQ(taps.LinesAmong(kTapEffects), std::vector<std::string>{"banner clicked"});
}

TEST_F(AdOverlayTest, InterstitialTapsClickOrClose) {
    ads.Cache(AdTypeCode::Interstitial);
    ads.WaitIdle();
    ads.Show(AdTypeCode::Interstitial);
    app.Step();
    app.Advance(AdOverlay::kInterstitialCloseSeconds);

    // Anywhere on the ad, even near a corner, is a click; the ad stays.
    app.Tap({20.0f, 20.0f});
    ads.WaitIdle();
    app.Step();
    EXPECT_TRUE(Showing("AdInterstitial"));

    TapOn(overlays.interstitialClose);
    EXPECT_FALSE(Showing("AdInterstitial"));
    EXPECT_FALSE(ads.display().interstitialShowing);
    EXPECT_EQ(taps.LinesAmong(kTapEffects),
              (std::vector<std::string>{"interstitial clicked", "interstitial closed"}));
}

TEST_F(AdOverlayTest, InterstitialIgnoresTapsAtFirstAndShowsItsCloseButtonLater) {
    ads.Cache(AdTypeCode::Interstitial);
    ads.WaitIdle();
    ads.Show(AdTypeCode::Interstitial);
    app.Step();
    const Vector2 corner{20.0f, 20.0f};
    // A tap meant for the board, just as the ad comes up: no click, and the ad stays.
    app.Tap(corner);
    ads.WaitIdle();
    app.Advance(0.5f);
    app.Tap(corner);
    ads.WaitIdle();
    EXPECT_TRUE(taps.LinesAmong(kTapEffects).empty());
    EXPECT_TRUE(Showing("AdInterstitial"));
    EXPECT_FALSE(overlays.interstitialClose->gameObject()->activeInHierarchy());

    app.Advance(0.2f);
    app.Tap(corner);
    ads.WaitIdle();
    EXPECT_EQ(taps.LinesAmong(kTapEffects), std::vector<std::string>{"interstitial clicked"});
    EXPECT_FALSE(overlays.interstitialClose->gameObject()->activeInHierarchy());

    app.Advance(0.4f);
    EXPECT_TRUE(overlays.interstitialClose->gameObject()->activeInHierarchy());
}

TEST_F(AdOverlayTest, CountdownFollowsTheVideoClockToTheReward) {
    ads.Cache(AdTypeCode::RewardedVideo);
    ads.WaitIdle();
    ads.Show(AdTypeCode::RewardedVideo);
    app.Step();  // the first frame's clock step already runs the video
    EXPECT_NE(app.lastFrame().FindText("Reward in 5 s"), nullptr);

    app.Advance(1.5f);
    EXPECT_NE(app.lastFrame().FindText("Reward in 4 s"), nullptr);
    app.Advance(2.6f);
    EXPECT_NE(app.lastFrame().FindText("Reward in 1 s"), nullptr);
    EXPECT_TRUE(taps.LinesAmong(kTapEffects).empty());

    app.Advance(1.0f);
    ads.WaitIdle();
    EXPECT_FALSE(Showing("AdRewardedVideo"));
    EXPECT_EQ(taps.LinesAmong(kTapEffects),
              (std::vector<std::string>{"video finished", "video closed finished"}));
}

TEST_F(AdOverlayTest, SkipClosesTheVideoWithoutTheReward) {
    ads.Cache(AdTypeCode::RewardedVideo);
    ads.WaitIdle();
    ads.Show(AdTypeCode::RewardedVideo);
    app.Advance(2.0f);

    TapOn(overlays.videoSkip);
    EXPECT_FALSE(Showing("AdRewardedVideo"));
    app.Advance(5.0f);
    ads.WaitIdle();
    EXPECT_EQ(taps.LinesAmong(kTapEffects), std::vector<std::string>{"video closed"});
}

TEST(AdOverlayCountdown, RoundsTheSecondsLeftUp) {
    struct Case {
        float left;
        const char* text;
    };
    const Case cases[] = {
        {5.0f, "5 s"}, {4.2f, "5 s"}, {4.0000005f, "4 s"},
        {0.1f, "1 s"}, {0.0f, "0 s"}, {-1.0f, "0 s"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FormatCountdown("{n} s", c.left), c.text) << c.left;
    }
    EXPECT_EQ(FormatCountdown("{n}/{n}", 2.0f), "2/2");
    EXPECT_EQ(FormatCountdown("no number", 2.0f), "no number");
}

// A consent form loaded through the manager, as the ad start-up loads it.
class FormListener : public ConsentFormListener {
  public:
    void OnConsentFormLoaded() override {}
    void OnConsentFormError(const ConsentManagerError&) override {}
    void OnConsentFormOpened() override {}
    void OnConsentFormClosed(const Consent&) override {}
};

class ConsentDialogTest : public ::testing::Test {
  protected:
    ConsentDialogTest() {
        ConsentDialogConfig config;
        config.texts = English;
        overlays = BuildAdOverlays(app.engine(), nullptr, &consent, {}, config);
        form = consent.FormBuilder().WithListener(&listener).Build();
        form->Load();
        consent.WaitIdle();
        app.Step();
    }
    ~ConsentDialogTest() override {
        if (form) {
            form->RemoveListener();
        }
    }

    bool DialogShowing() { return overlays.consent->dialog->activeInHierarchy(); }

    FormListener listener;
    ConsentLocalManager consent{[] {
        ConsentLocalManager::Settings s;
        s.delaySeconds = 0.0;
        return s;
    }()};
    HeadlessBackend app;
    AdOverlays overlays;
    std::unique_ptr<ConsentForm> form;
};

TEST_F(ConsentDialogTest, ShowsWhileTheFormShowsAndAnswersThroughItsButtons) {
    struct Case {
        bool agree;
    };
    for (const Case c : {Case{true}, Case{false}}) {
        SCOPED_TRACE(c.agree ? "accept" : "decline");
        EXPECT_FALSE(DialogShowing());
        form->ShowAsDialog();
        app.Step();
        ASSERT_TRUE(DialogShowing());
        EXPECT_NE(app.lastFrame().FindText("Ads and your data"), nullptr);
        EXPECT_NE(app.lastFrame().FindText("Accept"), nullptr);

        app.Tap(CenterOf(c.agree ? overlays.consentAgree : overlays.consentDecline));
        EXPECT_EQ(consent.answer(), c.agree);
        EXPECT_FALSE(DialogShowing());
        EXPECT_EQ(app.lastFrame().FindText("Ads and your data"), nullptr);
    }
}

TEST_F(ConsentDialogTest, BackdropKeepsTapsFromTheGameAndCoversAFullScreenForm) {
    form->ShowAsActivity();
    app.Step();
    ASSERT_TRUE(DialogShowing());
    EXPECT_EQ(overlays.consent->backdrop->color.a, 1.0f);
    const HitResult hit = app.engine().HitTest({10.0f, 10.0f});
    EXPECT_TRUE(hit.blocked);
    EXPECT_EQ(consent.answer(), std::nullopt);
}

}  // namespace
}  // namespace aq
