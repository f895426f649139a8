#include "game/ads_wiring.hpp"

#include <cmath>
#include <stdexcept>
#include <utility>

#include "ads/ad_banner.hpp"
#include "ads/ad_interstitial.hpp"
#include "ads/ad_rewarded_video.hpp"
#include "ads/ads_manager.hpp"
#include "game/game_scene.hpp"
#include "game/scene_config.hpp"
#include "game/scene_section.hpp"
#include "game/services_wiring.hpp"
#include "game/shown_hooks.hpp"
#include "persistence/localizator.hpp"
#include "platform/engine/canvas.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/game_object.hpp"
#include "platform/engine/rect_transform.hpp"
#include "platform/sim/ad_local_service.hpp"
#include "platform/sim/ad_overlay.hpp"
#include "platform/sim/consent_local_manager.hpp"
#include "platform/store/preference_store.hpp"
#include "platform/ui/button.hpp"
#include "play/level_manager.hpp"
#include "play/question_button.hpp"
#include "services/stats_reporter.hpp"

namespace aq {

AdsConfig ReadAdsConfig(const SceneSection& s) {
    AdsConfig c;
    c.androidFreeKey = s.Token("androidFreeKey");
    c.androidProKey = s.Token("androidProKey");
    c.iosFreeKey = s.Token("iosFreeKey");
    c.iosProKey = s.Token("iosProKey");
    c.testing = s.Bool("testing");
    const std::string logging = s.TextOr("logging", "none");
    if (logging == "none") {
        c.logging = AdLogLevel::none;
    } else if (logging == "debug") {
        c.logging = AdLogLevel::debug;
    } else if (logging == "verbose") {
        c.logging = AdLogLevel::verbose;
    } else {
        s.Fail("logging", "\"none\", \"debug\" or \"verbose\"");
    }
    c.interstitialPercent = s.Number("interstitialPercent", 0.0f, 1.0f);
    if (s.Has("local")) {
        const SceneSection local = s.Object("local");
        c.delaySeconds = local.NumberOr("delaySeconds", 0.0f, 60.0f, 0.5f);
        c.fillRate = local.NumberOr("fillRate", 0.0f, 1.0f, 1.0f);
        c.videoSeconds = local.NumberOr("videoSeconds", 0.5f, 600.0f, 5.0f);
        c.consentDelaySeconds = local.NumberOr("consentDelaySeconds", 0.0f, 60.0f, 0.3f);
    }
    return c;
}

AdsConfig ParseAdsConfig(std::string_view json, std::string_view fileName) {
    return ReadAdsConfig(SceneSection::Parse(json, fileName, "ads"));
}

AdsConfig LoadAdsConfig() {
    return ReadAdsConfig(SceneSection::Load("ads"));
}

namespace {

// Remembers a completion until the player leaves the level, so the chance of an interstitial
// is taken once per completed level.
struct LeaveState {
    bool completed = false;
};

// `sceneBound`: the assembly made the video itself and already binds the reward and the
// hint button's Show and Hide on loading and showing; only the rest is bound here then.
void BindRewardedVideo(const GameScene& scene, AdRewardedVideo* video, StatsReporter* stats,
                       bool sceneBound) {
    LevelManager* lm = scene.levelManager;
    QuestionButton* question = scene.questionButton;
    video->RewardedVideoFinished.AddListener([lm, stats, sceneBound] {
        if (lm && !sceneBound) {
            lm->QuestionAdComplete();
        }
        stats->LevelAdQuestion();
    });
    if (question) {
        if (!sceneBound) {
            video->RewardedVideoLoaded.AddListener([question] { question->Show(); });
            video->RewardedVideoShown.AddListener([question] { question->Hide(); });
        }
        video->RewardedVideoFailedToLoad.AddListener([question] { question->Hide(); });
    }
    video->RewardedVideoClosed.AddListener([video] { video->CacheRewardedVideo(); });
    if (lm) {
        lm->onQuestionZero.AddListener([video] { video->CacheRewardedVideo(); });
        if (scene.hintButton) {
            // Runs after the hint command: with no hints left it opened the offer, which
            // needs a video.
            scene.hintButton->onClick.AddListener([lm, video] {
                if (lm->questions() <= 0) {
                    video->CacheRewardedVideo();
                }
            });
        }
    }
    if (scene.hintOffer.watchButton) {
        // After the panel's own command, which broadcasts SHOW_QUESTION_AD and closes it.
        scene.hintOffer.watchButton->onClick.AddListener([video] { video->ShowRevardedVideo(); });
    }
}

void BindBannerAndInterstitial(const GameScene& scene, AdBanner* banner,
                               AdInterstitial* interstitial, StatsReporter* stats, float percent) {
    banner->bannerClicked.AddListener([stats] { stats->BannerClick(); });
    interstitial->InterstitialClicked.AddListener([stats] { stats->InterstitialClick(); });

    auto leave = std::make_shared<LeaveState>();
    auto leaveCompleted = [leave, interstitial, percent] {
        if (leave->completed) {
            leave->completed = false;
            interstitial->RandomShowInterstitial(percent);
        }
    };
    if (LevelManager* lm = scene.levelManager) {
        lm->onCompleteLevel.AddListener([leave] { leave->completed = true; });
        lm->onStartLevel.AddListener(leaveCompleted);
    }
    if (GameObject* selection = scene.selection.root) {
        // Level selection shows the levels, not play: no banner there.
        auto* hooks = selection->AddComponent<ShownHooks>();
        hooks->onShown.AddListener([banner, leaveCompleted] {
            banner->HideBanner();
            leaveCompleted();
        });
        hooks->onHidden.AddListener([banner] { banner->ShowBanner(); });
    } else {
        banner->ShowBanner();
    }
}

// The top bar makes room for the banner strip above it.
void FollowBanner(AdOverlay* overlay, const GameScene& scene) {
    RectTransform* bar = scene.topBar.rect ? scene.topBar.rect : scene.topMenu;
    if (!overlay || !bar) {
        return;
    }
    const Vector2 rest = bar->anchoredPosition();
    Canvas* canvas = scene.canvas;
    overlay->bannerChanged.AddListener([bar, rest, canvas](float pixels) {
        const float scale = canvas && canvas->scaleFactor > 0.0f ? canvas->scaleFactor : 1.0f;
        bar->SetAnchoredPosition({rest.x, rest.y - pixels / scale});
    });
}

}  // namespace

AdsWiring WireAds(Engine& engine, const GameScene& scene, const AdsConfig& config) {
    AdsWiring out;
    StatsReporter* stats = SceneStatsReporter(engine);
    out.root = engine.Instantiate([&out, &config, &scene](Engine& e) {
        GameObject* root = e.CreateObject(kAdsObjectName);
        out.manager = root->AddComponent<AdsManager>();
        out.manager->androidFreeKey = config.androidFreeKey;
        out.manager->androidProKey = config.androidProKey;
        out.manager->iosFreeKey = config.iosFreeKey;
        out.manager->iosProKey = config.iosProKey;
        out.manager->testing = config.testing;
        out.manager->logging = config.logging;
        out.banner = root->AddComponent<AdBanner>();
        out.interstitial = root->AddComponent<AdInterstitial>();
        // One rewarded-video listener per service: the scene's own bridge when it has one.
        out.rewardedVideo =
            scene.rewardedVideo ? scene.rewardedVideo : root->AddComponent<AdRewardedVideo>();
        return root;
    });
    if (!out.root) {
        return out;
    }
    BindRewardedVideo(scene, out.rewardedVideo, stats, scene.rewardedVideo != nullptr);
    BindBannerAndInterstitial(scene, out.banner, out.interstitial, stats,
                              config.interstitialPercent);

    auto* local = dynamic_cast<AdLocalService*>(AdService::Shared());
    auto* consent = dynamic_cast<ConsentLocalManager*>(ConsentManager::Shared());
    if (local || consent) {
        AdOverlayConfig overlay;
        overlay.texts = &Localizator::GetText;
        overlay.addClock = true;
        ConsentDialogConfig dialog;
        dialog.texts = &Localizator::GetText;
        out.overlays = BuildAdOverlays(engine, local, consent, overlay, dialog);
        FollowBanner(out.overlays.ads, scene);
    }
    return out;
}

LocalAdSetup::LocalAdSetup(const AdsConfig& config, std::optional<float> fillOverride) {
    AdLocalService::Settings ads;
    ads.delaySeconds = config.delaySeconds;
    ads.fillRate = fillOverride.value_or(config.fillRate);
    ads.videoSeconds = config.videoSeconds;
    service_ = std::make_unique<AdLocalService>(ads);

    ConsentLocalManager::Settings consent;
    consent.delaySeconds = config.consentDelaySeconds;
    PreferenceStore& prefs = PlayerPrefs();
    if (prefs.HasKey(kConsentAnswerKey)) {
        consent.storedAnswer = ParseStoredBool(prefs.GetString(kConsentAnswerKey));
    }
    consent_ = std::make_unique<ConsentLocalManager>(consent);
    consent_->answered.AddListener(
        [](bool agreed) { PlayerPrefs().SetString(kConsentAnswerKey, StoredBoolText(agreed)); });

    AdService::SetShared(service_.get());
    ConsentManager::SetShared(consent_.get());
}

LocalAdSetup::~LocalAdSetup() {
    if (ConsentManager::Shared() == consent_.get()) {
        ConsentManager::SetShared(nullptr);
    }
    if (AdService::Shared() == service_.get()) {
        AdService::SetShared(nullptr);
    }
}

std::optional<float> TakeAdsFillOption(std::vector<std::string>& args) {
    static constexpr std::string_view kName = "--ads-fill";
    std::optional<float> fill;
    for (std::size_t i = 0; i < args.size();) {
        std::string value;
        std::size_t taken = 0;
        if (args[i] == kName) {
            if (i + 1 >= args.size()) {
                throw std::invalid_argument("--ads-fill: expected a fill rate from 0 to 1");
            }
            value = args[i + 1];
            taken = 2;
        } else if (args[i].rfind(std::string(kName) + "=", 0) == 0) {
            value = args[i].substr(kName.size() + 1);
            taken = 1;
        } else {
            ++i;
            continue;
        }
        float parsed = 0.0f;
        std::size_t used = 0;
        try {
            parsed = std::stof(value, &used);
        } catch (const std::exception&) {
            used = 0;
        }
        if (value.empty() || used != value.size() || !std::isfinite(parsed) || parsed < 0.0f ||
            parsed > 1.0f) {
            throw std::invalid_argument("--ads-fill: expected a fill rate from 0 to 1, not \"" +
                                        value + "\"");
        }
        fill = parsed;
        args.erase(args.begin() + static_cast<std::ptrdiff_t>(i),
                   args.begin() + static_cast<std::ptrdiff_t>(i + taken));
    }
    return fill;
}

}  // namespace aq
