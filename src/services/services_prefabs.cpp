#include "services/services_prefabs.hpp"

#include <algorithm>
#include <string_view>

#include "persistence/localized_text_field.hpp"
#include "platform/base/log.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/game_object.hpp"
#include "platform/engine/rect_transform.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/text.hpp"
#include "platform/ui/widget_builders.hpp"
#include "services/check_internet.hpp"
#include "services/game_button.hpp"
#include "services/game_url_button.hpp"
#include "services/our_games.hpp"
#include "services/privacy_policy.hpp"
#include "services/vote_manager.hpp"

namespace aq {

namespace {

// A label whose text is looked up when it first becomes active.
Text* AddLabel(Engine& engine, const char* name, Transform* parent, const LabelConfig& c) {
    RectTransform* rect = AddRect(engine, name, parent, c.place);
    Text* text = AddText(rect, c.fontSize, c.color);
    text->alignment = c.alignment;
    text->shadowColor = c.shadow;
    if (!c.textId.empty()) {
        rect->gameObject()->AddComponent<LocalizedTextField>()->fieldId = c.textId;
    }
    return text;
}

Button* AddButton(Engine& engine, const char* name, Transform* parent, const ButtonConfig& c) {
    RectTransform* rect = AddRect(engine, name, parent, c.place);
    AddImage(rect, c.picture);
    auto* button = rect->gameObject()->AddComponent<Button>();
    if (!c.caption.textId.empty()) {
        AddLabel(engine, "Caption", rect->transform(), c.caption);
    }
    return button;
}

// A window centred over a dimmed backdrop that covers the whole parent and keeps taps from
// whatever lies below.
RectTransform* AddDimmedWindow(Engine& engine, RectTransform* backdrop, Color dim,
                               const std::string& picture, Vector2 size) {
    AddImage(backdrop, {}, dim);
    RectTransform* window =
        AddRect(engine, "Window", backdrop->transform(), PlaceAt({0.5f, 0.5f}, {}, size));
    AddImage(window, picture);
    return window;
}

}  // namespace

PrivacyWindow BuildPrivacyWindow(Engine& engine, Transform* parent,
                                 const PrivacyWindowConfig& config) {
    PrivacyWindow out;
    engine.Instantiate(
        [&](Engine& e) {
            RectTransform* root = AddFill(e, "PrivacyPolicy", parent);
            RectTransform* window =
                AddDimmedWindow(e, root, config.dim, config.picture, config.size);
            Transform* w = window->transform();
            auto* privacy = root->gameObject()->AddComponent<PrivacyPolicy>();
            privacy->privacyPolicyUrl = config.privacyPolicyUrl;
            privacy->mediatorPrivacyUrl = config.mediatorPrivacyUrl;
            AddLabel(e, "Title", w, config.title);
            AddLabel(e, "Text", w, config.text);
            out.gamePolicyButton = AddButton(e, "GamePolicy", w, config.gamePolicy);
            out.adsPolicyButton = AddButton(e, "AdsPolicy", w, config.adsPolicy);
            out.agreeButton = AddButton(e, "Agree", w, config.agree);
            out.declineButton = AddButton(e, "Decline", w, config.decline);

            GameObject* self = root->gameObject();
            out.gamePolicyButton->onClick.AddListener([privacy] { privacy->PrivacyClick(); });
            out.adsPolicyButton->onClick.AddListener(
                [privacy] { privacy->MediatorPrivacyClick(); });
            out.agreeButton->onClick.AddListener([privacy, self] {
                privacy->AgreeClick();
                self->SetActive(false);
            });
            out.declineButton->onClick.AddListener([privacy, self] {
                privacy->DisagreeClick();
                self->SetActive(false);
            });
            out.root = self;
            out.privacyPolicy = privacy;
            return self;
        },
        parent);
    return out;
}

RatingWindow BuildRatingWindow(Engine& engine, Transform* parent,
                               const RatingWindowConfig& config) {
    RatingWindow out;
    engine.Instantiate(
        [&](Engine& e) {
            // No picture of its own: it lets every tap through while the window is hidden.
            RectTransform* root = AddFill(e, "VoteManager", parent);
            RectTransform* backdrop = AddFill(e, "RatingWindow", root->transform());
            RectTransform* window =
                AddDimmedWindow(e, backdrop, config.dim, config.picture, config.size);
            Transform* w = window->transform();
            out.questionLabel = AddLabel(e, "Question", w, config.question);
            out.requestLabel = AddLabel(e, "Request", w, config.request);
            out.likeButton = AddButton(e, "Like", w, config.like);
            out.dislikeButton = AddButton(e, "Dislike", w, config.dislike);
            out.laterButton = AddButton(e, "Later", w, config.later);
            out.closeButton = AddButton(e, "Close", w, config.close);

            GameObject* shown = backdrop->gameObject();
            shown->SetActive(false);
            auto* vote = root->gameObject()->AddComponent<VoteManager>();
            vote->cycle = config.cycle;
            vote->showLaterCycle = config.showLaterCycle;
            vote->canShow = config.canShow;
            vote->startWindow = shown;
            vote->bundleIdentifier = config.bundleIdentifier;
            out.likeButton->onClick.AddListener([vote, shown] { vote->ILikeGame(shown); });
            out.dislikeButton->onClick.AddListener([vote, shown] { vote->IDontLikeGame(shown); });
            out.laterButton->onClick.AddListener([vote, shown] { vote->ShowLater(shown); });
            out.closeButton->onClick.AddListener([vote, shown] { vote->CloseWindow(shown); });
            out.root = root->gameObject();
            out.voteManager = vote;
            out.window = shown;
            return out.root;
        },
        parent);
    return out;
}

ShareRow BuildShareRow(Engine& engine, Transform* parent, const ShareRowConfig& config) {
    ShareRow out;
    engine.Instantiate(
        [&](Engine& e) {
            RectTransform* root = AddRect(e, "ShareRow", parent, config.place);
            AddLabel(e, "Title", root->transform(), config.title);
            const float n = static_cast<float>(config.networks.size());
            const float w = config.buttonSize.x;
            const float total = n * w + std::max(0.0f, n - 1.0f) * config.spacing;
            float x = -total * 0.5f + w * 0.5f;
            for (const ShareNetworkConfig& network : config.networks) {
                const std::string_view name = ShareButton::ShareTypeName(network.type);
                ButtonConfig face;
                face.picture = network.picture;
                face.place = PlaceAt({0.5f, 0.0f}, {x, 0.0f}, config.buttonSize);
                Button* button = AddButton(e, "ShareButton", root->transform(), face);
                x += w + config.spacing;
                RectTransform* caption = AddFill(e, "Caption", button->transform(), 8.0f);
                AddText(caption, config.fontSize, config.captionColor)->text =
                    network.caption.empty() ? std::string(name) : network.caption;

                auto* share = button->gameObject()->AddComponent<ShareButton>();
                share->shareType = network.type;
                share->hashTag = config.hashTag;
                share->shareHost = network.shareHost;
                share->storeHost = config.storeHost;
                share->bundleIdentifier = config.bundleIdentifier;
                share->productName = config.productName;
                button->onClick.AddListener([share] { share->OnClick(); });
                out.shareButtons.push_back(share);
                out.buttons.push_back(button);
            }
            out.root = root->gameObject();
            return out.root;
        },
        parent);
    return out;
}

MoreGamesRow BuildMoreGamesRow(Engine& engine, Transform* parent, const MoreGamesConfig& config) {
    MoreGamesRow out;
    const int wanted = std::max(config.buttonCount, 0);
    const int count = std::min(wanted, static_cast<int>(config.games.size()));
    if (count < wanted) {
        Log("MoreGames: " + LogNumber(wanted) + " game buttons asked for, " +
            LogNumber(static_cast<int>(config.games.size())) + " games to show");
    }
    engine.Instantiate(
        [&](Engine& e) {
            RectTransform* root = AddRect(e, "MoreGames", parent, config.place);
            float x = 10.0f;
            if (config.featured) {
                ButtonConfig face;
                face.picture = config.featured->iconSprite.name;
                face.place = PlaceAt({0.0f, 0.5f}, {x, 0.0f}, config.iconSize);
                out.gameUrlControl = AddButton(e, "GameUrlButton", root->transform(), face);
                x += config.iconSize.x + config.spacing;
                auto* app = out.gameUrlControl->gameObject()->AddComponent<GameUrlButton>();
                app->androidBundleId = config.featured->AndroidId;
                app->IOSUrl = config.featured->IOSUrl;
                out.gameUrlControl->onClick.AddListener([app] { app->Click(); });
                out.gameUrlButton = app;
            }
            for (int i = 0; i < count; ++i) {
                ButtonConfig face;
                face.picture.clear();  // the chosen game's icon
                face.place = PlaceAt({0.0f, 0.5f}, {x, 0.0f}, config.iconSize);
                Button* button = AddButton(e, "GameButton", root->transform(), face);
                x += config.iconSize.x + config.spacing;
                auto* game = button->gameObject()->AddComponent<GameButton>();
                game->randomButton = config.randomButtons;
                game->sprite = button->GetComponent<Image>();
                game->gamesList = config.games;
                button->onClick.AddListener([game] { game->Click(); });
                out.gameButtons.push_back(game);
                out.buttons.push_back(button);
            }
            out.ourGamesButton = AddButton(e, "OurGames", root->transform(), config.ourGames);
            out.ourGames = out.ourGamesButton->gameObject()->AddComponent<OurGames>();
            out.ourGames->storeHost = config.storeHost;
            out.ourGames->developerName = config.developerName;
            OurGames* ours = out.ourGames;
            out.ourGamesButton->onClick.AddListener([ours] { ours->Click(); });
            out.root = root->gameObject();
            return out.root;
        },
        parent);
    return out;
}

GameObject* BuildNoInternetNotice(Engine& engine, Transform* parent,
                                  const NoInternetNoticeConfig& config) {
    return engine.Instantiate(
        [&](Engine& e) {
            Text* label = AddLabel(e, "NoInternet", parent, config.label);
            GameObject* notice = label->gameObject();
            notice->SetActive(false);
            return notice;
        },
        parent);
}

CheckInternet* AddCheckInternetGuard(GameObject* panel, Button* button, GameObject* notice) {
    if (!panel) {
        return nullptr;
    }
    // Set up as one copy, so that the guard has its targets before it first runs.
    Engine::SceneLoad load(panel->engine());
    auto* guard = panel->AddComponent<CheckInternet>();
    guard->button = button;
    guard->noInternet = notice;
    return guard;
}

}  // namespace aq
