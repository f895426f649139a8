#pragma once
// Builders for the outreach windows and rows, from plain settings that scene data fills: the
// privacy window, the rating window, the share row, the "more games" row, and the connection
// guard of a button that needs the network. Picture ids are paths under assets/; text ids are
// rows of Languages.csv, shown through a LocalizedTextField. Sizes and positions are interface
// units of a 1080-unit-wide reference canvas, like the screens' builders.
//
// Each builder places its objects under `parent` (an object under the canvas) as one prefab
// copy, so every component's settings are in place before it wakes (the privacy window hides
// itself when created, a game button picks its game when shown). The window controls are bound
// to their component's answers here; reports and anything beyond the window are left to the
// scene assembly, through the controls answered.

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/base/math.hpp"
#include "platform/ui/widget_builders.hpp"
#include "services/game.hpp"
#include "services/share_button.hpp"

namespace aq {

class Button;
class CheckInternet;
class Engine;
class GameButton;
class GameUrlButton;
class GameObject;
class OurGames;
class PrivacyPolicy;
class Text;
class Transform;
class VoteManager;

// A button on `picture` with its caption across the whole face, 8 units clear of its edge.
inline ButtonConfig CaptionedFace(std::string picture, Placement place, std::string textId,
                                  float fontSize) {
    return ButtonConfig{std::move(picture), place,
                        LabelConfig{std::move(textId), FillLess(8.0f), fontSize}};
}

inline constexpr Color kOutreachInk{0.17f, 0.23f, 0.33f, 1.0f};
inline constexpr Color kOutreachDim{0.06f, 0.09f, 0.16f, 0.55f};

struct PrivacyWindowConfig {
    // The addresses of the game's own policy and the ad service's.
    std::string privacyPolicyUrl;
    std::string mediatorPrivacyUrl;

    // Covers the whole parent behind the window and keeps taps from the game.
    Color dim = kOutreachDim;
    // The default places fit this picture: the title on its band, the text and the policy
    // links in its lighter area, the answers along the bottom.
    std::string picture = "art/ui/window_privacy.svg";
    Vector2 size{900.0f, 1012.0f};
    // One line on the title band in every language (the Russian title is the longest).
    LabelConfig title{"privacy_title", PlaceAt({0.5f, 1.0f}, {0.0f, -24.0f}, {800.0f, 110.0f}),
                      48.0f};
    LabelConfig text{"privacy_text", PlaceAt({0.5f, 1.0f}, {0.0f, -402.0f}, {760.0f, 240.0f}),
                     38.0f, kOutreachInk};
    // Two lines at most, and no word broken ("конфиденциальности" is the longest).
    ButtonConfig gamePolicy = CaptionedFace(
        "art/ui/button_face.svg", PlaceAt({0.5f, 0.0f}, {-195.0f, 246.0f}, {370.0f, 96.0f}),
        "privacy_game_policy", 26.0f);
    ButtonConfig adsPolicy = CaptionedFace("art/ui/button_face.svg",
                                           PlaceAt({0.5f, 0.0f}, {195.0f, 246.0f}, {370.0f, 96.0f}),
                                           "privacy_ads_policy", 26.0f);
    ButtonConfig agree = CaptionedFace("art/ui/button_face.svg",
                                       PlaceAt({0.5f, 0.0f}, {-215.0f, 52.0f}, {410.0f, 112.0f}),
                                       "privacy_agree", 40.0f);
    ButtonConfig decline = CaptionedFace("art/ui/button_face.svg",
                                         PlaceAt({0.5f, 0.0f}, {215.0f, 52.0f}, {410.0f, 112.0f}),
                                         "privacy_decline", 40.0f);
};

struct PrivacyWindow {
    // The window itself, with its PrivacyPolicy; it hides itself when an answer is stored.
    GameObject* root = nullptr;
    PrivacyPolicy* privacyPolicy = nullptr;
    // Open the two policies.
    Button* gamePolicyButton = nullptr;
    Button* adsPolicyButton = nullptr;
    // Store the answer and close the window; the assembly adds the report.
    Button* agreeButton = nullptr;
    Button* declineButton = nullptr;
};

// The privacy window over the whole of `parent`, shown unless an answer is stored.
PrivacyWindow BuildPrivacyWindow(Engine& engine, Transform* parent,
                                 const PrivacyWindowConfig& config);

struct RatingWindowConfig {
    // Whether the window may open at all (VoteManager::canShow), and its launch counts.
    bool canShow = true;
    int cycle = 5;
    int showLaterCycle = 3;
    // This app's bundle identifier for the store page; empty means the application's own.
    std::string bundleIdentifier;

    Color dim = kOutreachDim;
    // The question on its ribbon, the request between the picture's small stars.
    std::string picture = "art/ui/window_complete.svg";
    Vector2 size{860.0f, 752.0f};
    // The two questions the window asks.
    LabelConfig question{"rate_question", PlaceAt({0.5f, 1.0f}, {0.0f, -50.0f}, {700.0f, 100.0f}),
                         50.0f};
    // Three lines in the longest languages, centred where two would be.
    LabelConfig request{"rate_request", PlaceAt({0.5f, 1.0f}, {0.0f, -270.0f}, {560.0f, 150.0f}),
                        36.0f, kOutreachInk};
    ButtonConfig like = CaptionedFace("art/ui/button_face.svg",
                                      PlaceAt({0.5f, 0.0f}, {-270.0f, 56.0f}, {250.0f, 100.0f}),
                                      "rate_like", 32.0f);
    ButtonConfig dislike = CaptionedFace("art/ui/button_face.svg",
                                         PlaceAt({0.5f, 0.0f}, {0.0f, 56.0f}, {250.0f, 100.0f}),
                                         "rate_dislike", 32.0f);
    ButtonConfig later = CaptionedFace("art/ui/button_face.svg",
                                       PlaceAt({0.5f, 0.0f}, {270.0f, 56.0f}, {250.0f, 100.0f}),
                                       "rate_later", 32.0f);
    ButtonConfig close{
        "art/ui/button_close.svg", PlaceAt({1.0f, 1.0f}, {10.0f, 10.0f}, {100.0f, 100.0f}), {}};
};

struct RatingWindow {
    // Always shown: it holds the VoteManager, which counts a launch each time the screen is
    // loaded and opens `window` when it is due.
    GameObject* root = nullptr;
    VoteManager* voteManager = nullptr;
    // The window; hidden until due.
    GameObject* window = nullptr;
    Text* questionLabel = nullptr;
    Text* requestLabel = nullptr;
    // Bound to ILikeGame, IDontLikeGame, ShowLater and CloseWindow with the window; the
    // assembly adds the reports of the two questions.
    Button* likeButton = nullptr;
    Button* dislikeButton = nullptr;
    Button* laterButton = nullptr;
    Button* closeButton = nullptr;
};

// The rating prompt over the whole of `parent`.
RatingWindow BuildRatingWindow(Engine& engine, Transform* parent, const RatingWindowConfig& config);

struct ShareNetworkConfig {
    ShareButton::ShareType type = ShareButton::ShareType::Facebook;
    // The host of the network's share page.
    std::string shareHost;
    std::string picture = "art/ui/button_face.svg";
    // Drawn on the button as it is (a network's own name is not translated); empty: the
    // type's name.
    std::string caption;
};

// One button per network, in the order of the share types, with the default face and no host.
inline std::vector<ShareNetworkConfig> EveryShareNetwork() {
    std::vector<ShareNetworkConfig> out;
    for (const auto& row : ShareButton::kShareTypes) {
        ShareNetworkConfig network;
        network.type = row.value;
        out.push_back(network);
    }
    return out;
}

struct ShareRowConfig {
    Placement place{{0.5f, 0.0f}, {0.5f, 0.0f}, {0.0f, 240.0f}, {1040.0f, 200.0f}};
    LabelConfig title{"share_title", PlaceAt({0.5f, 1.0f}, {0.0f, 0.0f}, {1000.0f, 60.0f}), 36.0f};
    // One button per entry, left to right.
    std::vector<ShareNetworkConfig> networks = EveryShareNetwork();
    // Shared by every button: the store host, the text offered with the link, and this app's
    // bundle identifier and product name (empty: the application's own).
    std::string storeHost;
    std::string hashTag;
    std::string bundleIdentifier;
    std::string productName;
    // Buttons sit in a row under the title, centred.
    Vector2 buttonSize{190.0f, 110.0f};
    float spacing = 14.0f;
    float fontSize = 26.0f;
    Color captionColor = Color::white();
};

struct ShareRow {
    GameObject* root = nullptr;
    // In the order of the config's networks; buttons[i] calls shareButtons[i]->OnClick, and
    // the assembly adds the report.
    std::vector<ShareButton*> shareButtons;
    std::vector<Button*> buttons;
};

ShareRow BuildShareRow(Engine& engine, Transform* parent, const ShareRowConfig& config);

struct MoreGamesConfig {
    Placement place{{0.5f, 0.0f}, {0.5f, 0.0f}, {0.0f, 20.0f}, {1040.0f, 200.0f}};
    // One app always shown first, opened by a GameUrlButton; none when empty.
    std::optional<Game> featured;
    // The games the buttons show; each button picks one when shown.
    std::vector<Game> games;
    // At most one button per game, so random buttons never have to repeat one.
    int buttonCount = 3;
    bool randomButtons = true;
    Vector2 iconSize{180.0f, 180.0f};
    float spacing = 24.0f;
    // The developer-page button, right of the game buttons.
    ButtonConfig ourGames =
        CaptionedFace("art/ui/button_face.svg",
                      PlaceAt({1.0f, 0.5f}, {-10.0f, 0.0f}, {300.0f, 112.0f}), "more_games", 36.0f);
    std::string storeHost;
    std::string developerName;
};

struct MoreGamesRow {
    GameObject* root = nullptr;
    // The featured app's button (null without one); its click opens the app's store page.
    GameUrlButton* gameUrlButton = nullptr;
    Button* gameUrlControl = nullptr;
    // buttons[i] calls gameButtons[i]->Click; the assembly adds the report.
    std::vector<GameButton*> gameButtons;
    std::vector<Button*> buttons;
    OurGames* ourGames = nullptr;
    Button* ourGamesButton = nullptr;
};

MoreGamesRow BuildMoreGamesRow(Engine& engine, Transform* parent, const MoreGamesConfig& config);

struct NoInternetNoticeConfig {
    // Placed in the panel it warns in; by default between the hint offer's text and buttons.
    LabelConfig label{"no_internet", PlaceAt({0.5f, 0.0f}, {0.0f, 166.0f}, {760.0f, 44.0f}), 30.0f,
                      Color{0.87f, 0.26f, 0.22f, 1.0f}};
};

// The notice under `parent`, hidden (the device is taken to be online until checked).
GameObject* BuildNoInternetNotice(Engine& engine, Transform* parent,
                                  const NoInternetNoticeConfig& config = {});

// Puts a CheckInternet on `panel`: while the panel is shown, once a second, `notice` shows
// and `button` stops responding when the device is offline, and both undo it when it is back.
CheckInternet* AddCheckInternetGuard(GameObject* panel, Button* button, GameObject* notice);

}  // namespace aq
