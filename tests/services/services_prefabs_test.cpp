// The outreach windows and rows as the scene builds them, driven through real taps.

#include "services/services_prefabs.hpp"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "persistence/localizator.hpp"
#include "platform/engine/canvas.hpp"
#include "platform/engine/rect_transform.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/image.hpp"
#include "services/game_button.hpp"
#include "services/privacy_policy.hpp"
#include "services/vote_manager.hpp"
#include "services_fixture.hpp"

namespace aq {
namespace {

Vector2 CenterOf(const Component* c) {
    const auto w = c->transform()->rectTransform()->GetWorldCorners();
    return {(w[0].x + w[2].x) * 0.5f, (w[0].y + w[2].y) * 0.5f};
}

class ServicesPrefabsTest : public ServicesFixture {
  protected:
    ServicesPrefabsTest() {
        Localizator::ResetForTesting();
        Localizator table;
        GameButton::gamesShown.clear();
        MakeCanvas();
    }
    ~ServicesPrefabsTest() override { Localizator::ResetForTesting(); }

    // The game's canvas: 1080 interface units across the 540-pixel screen.
    void MakeCanvas() {
        GameObject* o = engine().CreateObject("Canvas");
        o->AddComponent<RectTransform>();
        o->AddComponent<Canvas>()->scaleFactor = 0.5f;
        canvas = o->transform();
    }
    void NewRun() {
        Restart();
        SetApp(&services_);  // the new backend installed its own
        MakeCanvas();
    }
    void TapOn(const Component* control) { app().Tap(CenterOf(control)); }

    Transform* canvas = nullptr;
};

PrivacyWindowConfig Privacy() {
    PrivacyWindowConfig c;
    c.privacyPolicyUrl = "https://game.example/privacy";
    c.mediatorPrivacyUrl = "https://ads.example/privacy";
    return c;
}

TEST_F(ServicesPrefabsTest, PrivacyWindowAnswersCloseItAndKeepItClosedOnTheNextStart) {
    const struct {
        const char* answer;
        bool agree;
        const char* stored;
    } cases[] = {{"agree", true, "True"}, {"decline", false, "False"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.answer);
        prefs_.Clear();
        NewRun();
        PrivacyWindow w = BuildPrivacyWindow(engine(), canvas, Privacy());
        app().Step();
        ASSERT_TRUE(w.root->activeInHierarchy());
        EXPECT_NE(app().lastFrame().FindText("Your privacy"), nullptr);

        TapOn(c.agree ? w.agreeButton : w.declineButton);
        EXPECT_FALSE(w.root->activeInHierarchy());
        EXPECT_EQ(prefs_.GetString(PrivacyPolicy::kAnswerKey), c.stored);

        NewRun();
        w = BuildPrivacyWindow(engine(), canvas, Privacy());
        app().Step();
        EXPECT_FALSE(w.root->activeInHierarchy());
        EXPECT_EQ(app().lastFrame().FindText("Your privacy"), nullptr);
    }
}

TEST_F(ServicesPrefabsTest, PrivacyWindowOpensBothPoliciesAndKeepsTapsFromTheGame) {
    PrivacyWindow w = BuildPrivacyWindow(engine(), canvas, Privacy());
    app().Step();
    TapOn(w.gamePolicyButton);
    TapOn(w.adsPolicyButton);
    EXPECT_EQ(urls(), (std::vector<std::string>{"https://game.example/privacy",
                                                "https://ads.example/privacy"}));
    EXPECT_TRUE(w.root->activeInHierarchy());
    EXPECT_FALSE(prefs_.HasKey(PrivacyPolicy::kAnswerKey));
    EXPECT_TRUE(engine().HitTest({5.0f, 5.0f}).blocked);
}

TEST_F(ServicesPrefabsTest, RatingAnswersStoreTheirKeysThroughTaps) {
    const struct {
        const char* answer;
        Button* RatingWindow::*button;
        bool canShowStored;
        int cycleCount;
        int cycles;
        int laterCount;  // -1: not stored
        std::vector<std::string> urls;
    } cases[] = {
        {"like",
         &RatingWindow::likeButton,
         true,
         5,
         5,
         -1,
         {"market://details?id=org.example.pipes"}},
        {"dislike", &RatingWindow::dislikeButton, true, 5, 5, -1, {}},
        {"later", &RatingWindow::laterButton, false, 0, 7, 1, {}},
        {"close", &RatingWindow::closeButton, false, 5, 5, -1, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.answer);
        prefs_.Clear();
        prefs_.SetInt(VoteManager::kCycleCountKey, 4);  // this start is the fifth
        NewRun();
        RatingWindow w = BuildRatingWindow(engine(), canvas, {});
        // The launch opens the window on the first frame; its labels start on the next.
        app().Frames(2);
        ASSERT_TRUE(w.window->activeInHierarchy());
        EXPECT_NE(app().lastFrame().FindText("Do you like the game?"), nullptr);
        EXPECT_NE(app().lastFrame().FindText("Please rate it in the store. It helps us a lot!"),
                  nullptr);

        TapOn(w.*c.button);
        EXPECT_FALSE(w.window->activeInHierarchy());
        EXPECT_EQ(prefs_.HasKey(VoteManager::kCanShowKey), c.canShowStored);
        EXPECT_EQ(prefs_.GetInt(VoteManager::kCycleCountKey), c.cycleCount);
        EXPECT_EQ(prefs_.GetInt(VoteManager::kCyclesKey), c.cycles);
        if (c.laterCount < 0) {
            EXPECT_FALSE(prefs_.HasKey(VoteManager::kShowLaterCycleCountKey));
        } else {
            EXPECT_EQ(prefs_.GetInt(VoteManager::kShowLaterCycleCountKey), c.laterCount);
        }
        EXPECT_EQ(urls(), c.urls);
    }
}

TEST_F(ServicesPrefabsTest, RatingWindowStaysClosedBeforeItIsDueAndLetsTapsThrough) {
    RatingWindow w = BuildRatingWindow(engine(), canvas, {});
    app().Step();
    EXPECT_FALSE(w.window->activeInHierarchy());
    EXPECT_EQ(prefs_.GetInt(VoteManager::kCycleCountKey), 1);
    EXPECT_TRUE(engine().HitTest({270.0f, 540.0f}).empty());
    EXPECT_FALSE(engine().HitTest({270.0f, 540.0f}).blocked);
}

TEST_F(ServicesPrefabsTest, ShareRowOpensEachNetworksLink) {
    ShareRowConfig config;
    config.storeHost = "store.example";
    config.hashTag = "pipes";
    const char* hosts[] = {"fb.example", "tw.example", "vk.example", "ok.example", "my.example"};
    for (std::size_t i = 0; i < config.networks.size(); ++i) {
        config.networks[i].shareHost = hosts[i];
    }
    ShareRow row = BuildShareRow(engine(), canvas, config);
    app().Step();
    ASSERT_EQ(row.buttons.size(), 5u);
    EXPECT_NE(app().lastFrame().FindText("Vkontakte"), nullptr);

    // Right to left, so that each link is known to come from its own button.
    for (std::size_t i = row.buttons.size(); i-- > 0;) {
        TapOn(row.buttons[i]);
    }
    const std::string game =
        "https%3a%2f%2fstore.example%2fstore%2fapps%2fdetails%3fid%3dorg.example.pipes";
    EXPECT_EQ(urls(),
              (std::vector<std::string>{
                  "http://my.example/share?url=" + game + "&title=Water+Works&description=pipes",
                  "https://ok.example/offer?url=" + game + "&title=Water+Works&description=pipes",
                  "http://vk.example/share.php?url=" + game +
                      "&noparse=false&title=Water+Works&description=pipes",
                  "http://tw.example/share?&url=" + game + "&counturl=" + game + "&text=pipes",
                  "http://fb.example/sharer/sharer.php?s=100&p[url]=" + game +
                      "&p[title]=Water+Works&p[summary]=pipes",
              }));
}

std::vector<Game> FiveGamesForPrefabs() {
    std::vector<Game> games;
    for (int i = 1; i <= 5; ++i) {
        const std::string n = std::to_string(i);
        games.push_back({"", "org.example.game" + n, Sprite{"art/icons/game" + n + ".svg"}});
    }
    return games;
}

TEST_F(ServicesPrefabsTest, MoreGamesShowsDifferentGamesAndOpensTheirPages) {
    MoreGamesConfig config;
    config.games = FiveGamesForPrefabs();
    config.storeHost = "store.example";
    config.developerName = "Pipe Works";
    MoreGamesRow row = BuildMoreGamesRow(engine(), canvas, config);
    app().Step();
    ASSERT_EQ(row.buttons.size(), 3u);

    std::set<std::string> icons;
    for (const Button* b : row.buttons) {
        icons.insert(b->GetComponent<Image>()->sprite.name);
        EXPECT_NE(app().lastFrame().FindPicture(b->GetComponent<Image>()->sprite.name), nullptr);
    }
    EXPECT_EQ(icons.size(), 3u);

    TapOn(row.buttons[1]);
    TapOn(row.ourGamesButton);
    EXPECT_EQ(urls(), (std::vector<std::string>{
                          "market://details?id=" + row.gameButtons[1]->androidId(),
                          "https://store.example/store/apps/developer?id=Pipe+Works"}));
    EXPECT_NE(app().lastFrame().FindText("More games"), nullptr);
}

TEST_F(ServicesPrefabsTest, MoreGamesBuildsNoMoreGameButtonsThanGames) {
    MoreGamesConfig config;
    config.games = FiveGamesForPrefabs();
    config.games.resize(2);
    config.buttonCount = 4;
    MoreGamesRow row = BuildMoreGamesRow(engine(), canvas, config);
    app().Step();
    ASSERT_EQ(row.gameButtons.size(), 2u);
    EXPECT_NE(row.gameButtons[0]->androidId(), row.gameButtons[1]->androidId());
    EXPECT_TRUE(app().log().Contains("MoreGames: 4 game buttons asked for, 2 games to show"));
}

TEST_F(ServicesPrefabsTest, ConnectionGuardLocksTheWatchButtonWhileOffline) {
    // A panel like the hint offer, with its watch button.
    GameObject* panel = engine().CreateObject("Offer", canvas);
    panel->AddComponent<RectTransform>()->SetSizeDelta({840.0f, 728.0f});
    GameObject* watchObject = engine().CreateObject("Watch", panel->transform());
    watchObject->AddComponent<RectTransform>()->SetSizeDelta({340.0f, 112.0f});
    watchObject->AddComponent<Image>();
    auto* watch = watchObject->AddComponent<Button>();
    int clicks = 0;
    watch->onClick.AddListener([&] { ++clicks; });
    GameObject* notice = BuildNoInternetNotice(engine(), panel->transform());
    AddCheckInternetGuard(panel, watch, notice);
    app().Step();
    EXPECT_FALSE(notice->activeSelf());

    SetOnline(false);
    app().Advance(1.1f);
    EXPECT_TRUE(notice->activeSelf());
    EXPECT_NE(app().lastFrame().FindText("No internet connection"), nullptr);
    TapOn(watch);
    EXPECT_EQ(clicks, 0);

    SetOnline(true);
    app().Advance(1.0f);
    EXPECT_FALSE(notice->activeSelf());
    TapOn(watch);
    EXPECT_EQ(clicks, 1);
}

}  // namespace
}  // namespace aq
