#include "game/services_wiring.hpp"

#include <algorithm>
#include <optional>
#include <utility>

#include "game/game_scene.hpp"
#include "game/scene_config.hpp"
#include "game/scene_data_error.hpp"
#include "game/scene_json.hpp"
#include "game/scene_section.hpp"
#include "game/watch_button_gate.hpp"
#include "platform/device/platform_links.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/game_object.hpp"
#include "platform/engine/rect_transform.hpp"
#include "platform/engine/resources.hpp"
#include "platform/services/analytics_service.hpp"
#include "platform/sim/analytics_file_sink.hpp"
#include "platform/ui/button.hpp"
#include "play/level_manager.hpp"
#include "services/check_internet.hpp"
#include "services/game_button.hpp"
#include "services/share_button.hpp"
#include "services/stats_reporter.hpp"

namespace aq {

namespace {

constexpr const char* kReporterObjectName = "StatsReporter";

ShareButton::ShareType ShareTypeOf(const SceneSection& s, std::string_view key) {
    if (const auto type = ParseIn(ShareButton::kShareTypes, s.Text(key))) {
        return *type;
    }
    s.Fail(key, NamesIn(ShareButton::kShareTypes, "\""));
}

Placement ReadPlace(const SceneSection& s, Placement place) {
    auto pair = [&s](std::string_view key, Vector2 fallback, float min, float max) {
        if (!s.Has(key)) {
            return fallback;
        }
        const SceneSection v = s.Object(key);
        return Vector2{v.Number("x", min, max), v.Number("y", min, max)};
    };
    place.anchor = pair("anchor", place.anchor, 0.0f, 1.0f);
    place.pivot = pair("pivot", place.pivot, 0.0f, 1.0f);
    place.position = pair("position", place.position, -10000.0f, 10000.0f);
    place.size = pair("size", place.size, 1.0f, 10000.0f);
    return place;
}

}  // namespace

ServicesConfig ReadServicesConfig(const SceneSection& s) {
    ServicesConfig c;
    c.storeHost = s.Token("storeHost");
    c.developerName = s.Text("developerName");
    if (c.developerName.empty()) {
        s.Fail("developerName", "the maker's name in the store");
    }
    c.hashTag = s.TextOr("hashTag", "");
    for (const SceneSection& n : s.List("shareNetworks")) {
        ShareNetworkConfig network;
        network.type = ShareTypeOf(n, "type");
        network.shareHost = n.Token("host");
        if (n.Has("picture")) {
            network.picture = n.Picture("picture");
        }
        network.caption = n.TextOr("caption", "");
        c.networks.push_back(std::move(network));
    }
    const auto readGame = [](const SceneSection& g) {
        Game game;
        game.AndroidId = g.Token("androidId");
        game.IOSUrl = g.Has("iosUrl") ? g.WebAddress("iosUrl") : std::string();
        game.iconSprite = Sprite{g.Picture("icon"), {1.0f, 1.0f}, {0.5f, 0.5f}};
        return game;
    };
    if (s.Has("featuredGame")) {
        c.featuredGame = readGame(s.Object("featuredGame"));
    }
    for (const SceneSection& g : s.List("games")) {
        Game game = readGame(g);
        // The featured app has a button of its own; the random buttons show the others.
        if (!c.featuredGame || game.AndroidId != c.featuredGame->AndroidId) {
            c.games.push_back(std::move(game));
        }
    }
    if (c.games.empty()) {
        s.Fail("games", "at least one game for the game buttons");
    }
    c.gameButtons = s.IntOr("gameButtons", 0, 8, 3);
    if (c.gameButtons > static_cast<int>(c.games.size())) {
        s.Fail("gameButtons",
               "no more buttons than games (" + std::to_string(c.games.size()) + ")");
    }
    if (s.Has("privacyPolicyUrl")) {
        c.privacyPolicyUrl = s.PageAddress("privacyPolicyUrl");
    }
    c.mediatorPrivacyUrl = s.PageAddress("mediatorPrivacyUrl");
    const SceneSection rating = s.Object("rating");
    c.ratingCanShow = rating.Bool("canShow");
    c.ratingCycle = rating.Int("cycle", 1, 1000);
    c.ratingShowLaterCycle = rating.Int("showLaterCycle", 0, 1000);
    if (s.Has("shareRow")) {
        c.shareRowPlace = ReadPlace(s.Object("shareRow"), c.shareRowPlace);
    }
    if (s.Has("moreGamesRow")) {
        c.moreGamesPlace = ReadPlace(s.Object("moreGamesRow"), c.moreGamesPlace);
    }
    if (s.Has("reports")) {
        const SceneSection r = s.Object("reports");
        c.agreeAnswer = r.TextOr("agree", c.agreeAnswer);
        c.declineAnswer = r.TextOr("decline", c.declineAnswer);
        c.voteYes = r.TextOr("voteYes", c.voteYes);
        c.voteNo = r.TextOr("voteNo", c.voteNo);
        c.voteLater = r.TextOr("voteLater", c.voteLater);
        c.ourGamesLabel = r.TextOr("ourGames", c.ourGamesLabel);
        c.menuLabel = r.TextOr("menu", c.menuLabel);
    }
    return c;
}

ServicesConfig ParseServicesConfig(std::string_view json, std::string_view fileName) {
    ServicesConfig c = ReadServicesConfig(SceneSection::Parse(json, fileName, "services"));
    if (c.privacyPolicyUrl.empty()) {
        // The game's own policy is the one the menu opens.
        c.privacyPolicyUrl =
            SceneSection::Parse(json, fileName, "interface").PageAddress("privacyPolicyUrl");
    }
    return c;
}

ServicesConfig LoadServicesConfig() {
    return ParseServicesConfig(LoadDataText("scene", kSceneFileName), kSceneFileName);
}

StatsReporter* SceneStatsReporter(Engine& engine) {
    if (GameObject* found = engine.Find(kReporterObjectName)) {
        if (auto* reporter = found->GetComponent<StatsReporter>()) {
            return reporter;
        }
    }
    return engine.CreateObject(kReporterObjectName)->AddComponent<StatsReporter>();
}

ServicesWiring WireServices(Engine& engine, const GameScene& scene, const ServicesConfig& config) {
    ServicesWiring out;
    // The store's links are opened on its web pages where no program handles them.
    SetStoreWebHost(config.storeHost);
    out.reporter = SceneStatsReporter(engine);
    StatsReporter* stats = out.reporter;
    out.root = engine.CreateObject(kServicesObjectName);

    if (LevelManager* lm = scene.levelManager) {
        lm->onStartLevel.AddListener([stats] { stats->StartLevel(); });
        lm->onCompleteLevel.AddListener([stats] { stats->LevelComplete(); });
        lm->onQuestion.AddListener([stats] { stats->LevelQuestionUse(); });
    }
    if (Button* menu = scene.topBar.menuButton) {
        const std::string label = config.menuLabel;
        menu->onClick.AddListener([stats, label] { stats->ButtonClick(label); });
    }

    if (GameObject* selection = scene.selection.root) {
        ShareRowConfig share;
        share.place = config.shareRowPlace;
        share.networks = config.networks;
        share.storeHost = config.storeHost;
        share.hashTag = config.hashTag;
        // The row's title across its top, the buttons filling the rest.
        share.title.place = PlaceAt({0.5f, 1.0f}, {}, {share.place.size.x, 44.0f});
        share.title.fontSize = 30.0f;
        share.buttonSize = {190.0f, std::max(40.0f, share.place.size.y - 50.0f)};
        Transform* rows =
            scene.selection.rowsArea ? scene.selection.rowsArea : selection->transform();
        out.shareRow = BuildShareRow(engine, rows, share);
        for (std::size_t i = 0; i < out.shareRow.buttons.size(); ++i) {
            ShareButton* button = out.shareRow.shareButtons[i];
            out.shareRow.buttons[i]->onClick.AddListener(
                [stats, button] { stats->SocialButtonClick(*button); });
        }

        MoreGamesConfig games;
        games.place = config.moreGamesPlace;
        games.featured = config.featuredGame;
        games.games = config.games;
        games.buttonCount = config.gameButtons;
        games.storeHost = config.storeHost;
        games.developerName = config.developerName;
        games.iconSize = {games.place.size.y, games.place.size.y};
        games.ourGames.place.size.y = std::min(games.ourGames.place.size.y, games.place.size.y);
        out.moreGames = BuildMoreGamesRow(engine, rows, games);
        for (std::size_t i = 0; i < out.moreGames.buttons.size(); ++i) {
            GameButton* button = out.moreGames.gameButtons[i];
            // Before the button's own handler leaves the game, so the report goes first.
            out.moreGames.buttons[i]->onClick.AddListener(
                [stats, button] { stats->GameButtonClick(*button); });
        }
        if (out.moreGames.ourGamesButton) {
            const std::string label = config.ourGamesLabel;
            out.moreGames.ourGamesButton->onClick.AddListener(
                [stats, label] { stats->ButtonClick(label); });
        }
    }

    if (GameObject* panel = scene.hintOffer.root; panel && scene.hintOffer.watchButton) {
        out.noInternetNotice = BuildNoInternetNotice(engine, panel->transform());
        out.checkInternet =
            AddCheckInternetGuard(panel, scene.hintOffer.watchButton, out.noInternetNotice);
        // After the guard, so it has the last word each frame.
        out.watchGate = panel->AddComponent<WatchButtonGate>();
        out.watchGate->button = scene.hintOffer.watchButton;
        out.watchGate->videoState = scene.questionButton;
    }

    // The windows greet the player on the level-selection screen, over its rows; they leave
    // with it when a level starts and come back with it until answered.
    Transform* top = scene.selection.root ? scene.selection.root->transform()
                     : scene.canvasRect   ? scene.canvasRect->transform()
                                          : nullptr;
    if (top) {
        RatingWindowConfig rating;
        rating.canShow = config.ratingCanShow;
        rating.cycle = config.ratingCycle;
        rating.showLaterCycle = config.ratingShowLaterCycle;
        out.rating = BuildRatingWindow(engine, top, rating);
        const std::string yes = config.voteYes;
        const std::string no = config.voteNo;
        const std::string later = config.voteLater;
        out.rating.likeButton->onClick.AddListener([stats, yes] {
            stats->Vote1(yes);
            stats->Vote2(yes);
        });
        out.rating.dislikeButton->onClick.AddListener([stats, no] { stats->Vote1(no); });
        out.rating.laterButton->onClick.AddListener([stats, later] { stats->Vote2(later); });
        out.rating.closeButton->onClick.AddListener([stats, no] { stats->Vote2(no); });

        PrivacyWindowConfig privacy;
        privacy.privacyPolicyUrl = config.privacyPolicyUrl;
        privacy.mediatorPrivacyUrl = config.mediatorPrivacyUrl;
        out.privacy = BuildPrivacyWindow(engine, top, privacy);
        const std::string agree = config.agreeAnswer;
        const std::string decline = config.declineAnswer;
        out.privacy.agreeButton->onClick.AddListener(
            [stats, agree] { stats->PrivacyPolicy(agree); });
        out.privacy.declineButton->onClick.AddListener(
            [stats, decline] { stats->PrivacyPolicy(decline); });
    }
    return out;
}

AnalyticsToFolder::AnalyticsToFolder(const std::filesystem::path& folder) {
    if (folder.empty()) {
        return;
    }
    sink_ = std::make_unique<AnalyticsFileSink>(folder);
    AnalyticsService::SetInstance(sink_.get());
}

AnalyticsToFolder::~AnalyticsToFolder() {
    if (sink_ && &AnalyticsService::Instance() == sink_.get()) {
        AnalyticsService::SetInstance(nullptr);
    }
}

}  // namespace aq
