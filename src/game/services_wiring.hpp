#pragma once
// The outreach services in the game scene: the analytics reports bound to the moments they
// name, the privacy window at start-up until answered, the rating prompt, a share row and a
// "more games" row on the level-selection screen, and the connection guard of the hint
// offer's watch button.
//
// Bindings made here:
//   first frame             MainMenu (the reporter sends it itself)
//   onStartLevel            StartLevel;  onCompleteLevel: LevelComplete;  onQuestion:
//                           LevelQuestionUse
//   privacy agree / decline PrivacyPolicy(agreeAnswer / declineAnswer)
//   rating like             Vote1(yes), Vote2(yes);  dislike: Vote1(no);  later: Vote2(later);
//                           close: Vote2(no)
//   share buttons           SocialButtonClick;  game buttons: GameButtonClick
//   developer page button   ButtonClick(ourGamesLabel);  menu button: ButtonClick(menuLabel)
//   offer panel             CheckInternet over the watch button with a notice, then the
//                           gate that also wants a loaded video (WatchButtonGate)
// The ads' reports (hint for a video, banner and interstitial taps) are bound by WireAds
// through the same reporter.

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "services/game.hpp"
#include "services/services_prefabs.hpp"

namespace aq {

class CheckInternet;
class Engine;
class SceneSection;
class StatsReporter;
class WatchButtonGate;
struct GameScene;

struct ServicesConfig {
    // The store's web host and the maker's name on it.
    std::string storeHost;
    std::string developerName;
    std::string hashTag;
    // The share page host of each network, in the order the row shows them.
    std::vector<ShareNetworkConfig> networks;
    // The app of the row's fixed first button (a GameUrlButton), kept out of `games`.
    std::optional<Game> featuredGame;
    std::vector<Game> games;
    // How many game buttons the row shows (at most one per game).
    int gameButtons = 3;
    std::string privacyPolicyUrl;
    std::string mediatorPrivacyUrl;
    bool ratingCanShow = true;
    int ratingCycle = 5;
    int ratingShowLaterCycle = 3;
    // Where the two rows sit on the level-selection screen.
    Placement shareRowPlace = ShareRowConfig{}.place;
    Placement moreGamesPlace = MoreGamesConfig{}.place;

    // The texts the reports carry.
    std::string agreeAnswer = "True";
    std::string declineAnswer = "False";
    std::string voteYes = "Да";
    std::string voteNo = "Нет";
    std::string voteLater = "Позже";
    std::string ourGamesLabel = "Другие игры";
    std::string menuLabel = "Меню";
};

// The "services" section. Throws SceneDataError.
ServicesConfig ReadServicesConfig(const SceneSection& section);
ServicesConfig ParseServicesConfig(std::string_view json, std::string_view fileName);
ServicesConfig LoadServicesConfig();

struct ServicesWiring {
    GameObject* root = nullptr;
    StatsReporter* reporter = nullptr;
    PrivacyWindow privacy;
    RatingWindow rating;
    ShareRow shareRow;
    MoreGamesRow moreGames;
    GameObject* noInternetNotice = nullptr;
    CheckInternet* checkInternet = nullptr;
    WatchButtonGate* watchGate = nullptr;
};

ServicesWiring WireServices(Engine& engine, const GameScene& scene, const ServicesConfig& config);
inline constexpr const char* kServicesObjectName = "Services";

// The scene's one reporter, made on first use; both wirings report through it.
StatsReporter* SceneStatsReporter(Engine& engine);

// Sends the analytics events of a run to events.jsonl in `folder` while this lives; an empty
// folder keeps none.
class AnalyticsToFolder {
  public:
    explicit AnalyticsToFolder(const std::filesystem::path& folder);
    ~AnalyticsToFolder();
    AnalyticsToFolder(const AnalyticsToFolder&) = delete;
    AnalyticsToFolder& operator=(const AnalyticsToFolder&) = delete;

  private:
    std::unique_ptr<class AnalyticsFileSink> sink_;
};

}  // namespace aq
