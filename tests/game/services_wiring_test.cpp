// The outreach services in the real scene: the privacy window until answered, the reports at
// the moments they name, the share and game rows on level selection, the rating prompt on the
// launch it is due, and the scene data they come from.

#include <gtest/gtest.h>

#include "game/scene_config.hpp"
#include "game/scene_data_error.hpp"
#include "game/services_wiring.hpp"
#include "platform/engine/game_object.hpp"
#include "services/game_button.hpp"
#include "services/game_url_button.hpp"
#include "services/privacy_policy.hpp"
#include "services/share_button.hpp"
#include "wired_scene_fixture.hpp"

namespace aq {
namespace {

using testing_wired::WiredScene;

// The scene tests keep the preference store outside the WiredScene, so a second WiredScene on the
// same store acts as the same player's next launch. Actions go in as button taps or calls on the
// level, and the results are read from the windows shown, the recorded analytics events and the
// addresses opened. Event names and parameters are compared letter by letter, so a change of
// wording or spacing in a report fails here. Tests of other windows store a privacy answer first,
// which keeps that window out of their way. The last test checks the parser of the services data
// without a scene.
GameObject* Find(WiredScene& w, const char* name) {
    return w.app().engine().Find(name);
}

bool Shown(GameObject* object) {
    // Null counts as not shown, so a false result covers both an absent window and a hidden one,
    // and a true result means the pointer may be used.
    return object && object->activeInHierarchy();
}

TEST(ServicesWiring, PrivacyWindowGreetsUntilAnsweredEitherWay) {
    for (const bool agree : {true, false}) {
        SCOPED_TRACE(agree ? "agree" : "decline");
        MemoryPreferenceStore prefs;
        {
            // The inner block ends the first launch before the next one is built on the same
            // store.
            WiredScene w(prefs);
            GameObject* window = Find(w, "PrivacyPolicy");
            ASSERT_TRUE(Shown(window));
            ASSERT_NO_FATAL_FAILURE(
                w.TapButton(Find(w, agree ? "Agree" : "Decline")->GetComponent<Button>()));
            EXPECT_FALSE(Shown(window));
            const auto answers = w.Events("Политика конфиденциальности");
            // Exactly one report: an answer sent twice would fail here.
            ASSERT_EQ(answers.size(), 1u);
            EXPECT_EQ(answers[0].params, (AnalyticsParams{{"Согласие", agree ? "True" : "False"}}));
        }
        // Declining is stored too, as "False", and keeps the window away on the next launch just
        // as "True" does.
        EXPECT_EQ(prefs.GetString(PrivacyPolicy::kAnswerKey), agree ? "True" : "False");
        WiredScene next(prefs);
        EXPECT_FALSE(Shown(Find(next, "PrivacyPolicy")));
    }
}

TEST(ServicesWiring, ReportsMainMenuLevelStartHintAndCompletion) {
    MemoryPreferenceStore prefs;
    WiredScene w(prefs);
    ASSERT_FALSE(w.events.events().empty());
    // The menu report is already there before the test does anything, and it has to be the first
    // of all events.
    EXPECT_EQ(w.events.events()[0], (AnalyticsEvent{"Сцена", {{"Главное меню", "Открыто"}}}));
    w.PlayLevel(3);
    // With 20 hints in stock and at most 20 used, the hints cannot run out before the loop ends.
    // The bound also keeps the loop finite if the level is never completed.
    w.level().SetQuestions(20);
    for (int i = 0; i < 20 && !w.level().levelComplete; ++i) {
        w.level().Question();
    }
    ASSERT_TRUE(w.level().levelComplete);
    const auto scenes = w.Events("Сцена");
    ASSERT_EQ(scenes.size(), 3u);
    // In these reports the level number is part of the parameter's name, while in the hint report
    // below it is the value.
    EXPECT_EQ(scenes[1].params, (AnalyticsParams{{"Уровень: 3", "Начат"}}));
    EXPECT_EQ(scenes[2].params, (AnalyticsParams{{"Уровень: 3", "Пройден"}}));
    const auto hints = w.Events("Подсказка использована");
    // How many hints a solution takes is left open, so only the first report is compared.
    ASSERT_FALSE(hints.empty());
    EXPECT_EQ(hints[0].params, (AnalyticsParams{{"Уровень", "3"}}));
}

TEST(ServicesWiring, ShareAndGameRowsOnLevelSelectionOpenLinksAndReport) {
    MemoryPreferenceStore prefs;
    prefs.SetString(PrivacyPolicy::kAnswerKey, "True");
    WiredScene w(prefs);
    GameObject* share = Find(w, "ShareRow");
    GameObject* games = Find(w, "MoreGames");
    ASSERT_TRUE(Shown(share));
    ASSERT_TRUE(Shown(games));
    EXPECT_TRUE(share->transform()->IsChildOf(w.scene.selection.root->transform()));

    std::vector<ShareButton*> buttons;
    for (GameObject* o : w.app().engine().Objects()) {
        if (auto* b = o->GetComponent<ShareButton>(); b && o->activeInHierarchy()) {
            buttons.push_back(b);
        }
    }
    ASSERT_EQ(buttons.size(), 5u);
    ShareButton* vk = nullptr;
    // The button is picked by its network and not by its place in the row, so the order of the row
    // may change.
    for (ShareButton* b : buttons) {
        if (b->shareType == ShareButton::ShareType::Vkontakte) {
            vk = b;
        }
    }
    ASSERT_NE(vk, nullptr);
    ASSERT_NO_FATAL_FAILURE(w.TapButton(vk->GetComponent<Button>()));
    ASSERT_EQ(w.app().urls().urls().size(), 1u);
    EXPECT_EQ(w.app().urls().urls()[0].rfind("http://vk.com/share.php?url=https%3a%2f%2f", 0), 0u)
        << w.app().urls().urls()[0];
    const auto shares = w.Events("Поделиться");
    ASSERT_EQ(shares.size(), 1u);
    EXPECT_EQ(shares[0].params, (AnalyticsParams{{"Соц. сеть: ", "Vkontakte"}}));

    GameButton* game = Find(w, "GameButton")->GetComponent<GameButton>();
    ASSERT_NO_FATAL_FAILURE(w.TapButton(game->GetComponent<Button>()));
    const auto exits = w.Events("Выход из игры");
    ASSERT_EQ(exits.size(), 1u);
    // The expected address is read from the button, because the game it shows is chosen at random.
    EXPECT_EQ(exits[0].params, (AnalyticsParams{{"Игра", game->gameUrl}}));
    EXPECT_EQ(w.app().urls().urls().back(), game->gameUrl);

    // The share row is a child of the selection's root, so it disappears when starting a level
    // hides that root.
    w.PlayLevel(1);
    EXPECT_FALSE(Shown(share)) << "the rows leave with level selection";
}

TEST(ServicesWiring, TheFeaturedAppHasItsOwnButtonInTheGamesRow) {
    MemoryPreferenceStore prefs;
    prefs.SetString(PrivacyPolicy::kAnswerKey, "True");
    WiredScene w(prefs);
    GameObject* featured = Find(w, "GameUrlButton");
    ASSERT_TRUE(Shown(featured));
    auto* app = featured->GetComponent<GameUrlButton>();
    ASSERT_NE(app, nullptr);
    EXPECT_TRUE(featured->transform()->IsChildOf(Find(w, "MoreGames")->transform()));
    // The random buttons show the other games only.
    for (GameObject* o : w.app().engine().Objects()) {
        if (auto* game = o->GetComponent<GameButton>(); game && o->activeInHierarchy()) {
            EXPECT_NE(game->gameUrl, GameButton::kStoreLinkPrefix + app->androidBundleId);
        }
    }
    w.TapButton(featured->GetComponent<Button>());
    EXPECT_EQ(w.app().urls().urls().back(), "market://details?id=" + app->androidBundleId);
    // With an empty id, the address check above would pass on the bare prefix.
    EXPECT_FALSE(app->androidBundleId.empty());
}

TEST(ServicesWiring, RatingWindowOpensOnTheFifthLaunchAndReportsTheAnswer) {
    MemoryPreferenceStore prefs;
    prefs.SetString(PrivacyPolicy::kAnswerKey, "True");
    // Each pass is a whole launch: the scene is built and destroyed, and only the store carries
    // over. Launches 1 to 4 show no window, and the one built after the loop is the fifth.
    for (int launch = 1; launch < 5; ++launch) {
        WiredScene w(prefs);
        EXPECT_FALSE(Shown(Find(w, "RatingWindow"))) << "launch " << launch;
    }
    WiredScene w(prefs);
    ASSERT_TRUE(Shown(Find(w, "RatingWindow")));
    ASSERT_NO_FATAL_FAILURE(w.TapButton(Find(w, "Like")->GetComponent<Button>()));
    EXPECT_FALSE(Shown(Find(w, "RatingWindow")));
    const auto votes = w.Events("Голосование");
    // A single tap on "Like" gives two reports, the first that the game is liked and the second
    // that the player wants to rate it.
    ASSERT_EQ(votes.size(), 2u);
    EXPECT_EQ(votes[0].params, (AnalyticsParams{{"Понравилась игра?", "Да"}}));
    EXPECT_EQ(votes[1].params, (AnalyticsParams{{"Хотите оценить игру?", "Да"}}));
}

TEST(ServicesWiring, SceneDataErrorsNameTheKey) {
    // The text has no braces, so each row can add its own keys before closing the object. Rows
    // that name shareNetworks or mediatorPrivacyUrl again expect the error for the later value, so
    // the later one has to win over the one in base.
    const std::string base =
        R"("storeHost":"store.example","developerName":"Maker","shareNetworks":[],)"
        R"("mediatorPrivacyUrl":"https://ads.example/p","rating":{"canShow":true,"cycle":5,)"
        R"("showLaterCycle":3},"privacyPolicyUrl":"https://game.example/p")";
    const std::string game = R"({"androidId":"org.x","icon":"art/ui/star.svg"})";
    struct Row {
        std::string services;
        std::string message;
    };
    // Each row breaks one rule and pairs the text with the full message. In the second row, for
    // example, one game is listed but two buttons are asked for, so the message ends with the
    // limit (1).
    const std::vector<Row> rows = {
        {"{" + base + R"(,"games":[]})",
         "services.games: expected at least one game for the game buttons"},
        {"{" + base + R"(,"games":[)" + game + R"(],"gameButtons":2})",
         "services.gameButtons: expected no more buttons than games (1)"},
        {"{" + base + R"(,"games":[{"androidId":"org.x","icon":"../../etc/passwd"}]})",
         "services.games[0].icon: expected a picture path inside the assets folder (.svg or .png)"},
        {"{" + base + R"(,"games":[)" + game +
             R"(],"shareNetworks":[{"type":"Fax","host":"x.example"}]})",
         "services.shareNetworks[0].type: expected \"Facebook\", \"Twitter\", \"Vkontakte\", "
         "\"Odnoklassniki\" or \"Mail\""},
        {"{" + base + R"(,"games":[)" + game +
             R"(],"gameButtons":1,"mediatorPrivacyUrl":"file:///etc"})",
         "services.mediatorPrivacyUrl: expected a web address starting with https:// or "
         "http://"},
    };
    for (const Row& row : rows) {
        const std::string doc = R"({"services":)" + row.services + "}";
        try {
            ParseServicesConfig(doc, kSceneFileName);
            // Reached only if the parser accepts the text, since a rejection leaves through the
            // exception.
            ADD_FAILURE() << "accepted " << doc;
        } catch (const SceneDataError& e) {
            EXPECT_EQ(std::string(e.what()), "assets/scene.json: " + row.message);
        }
    }
    const ServicesConfig c = LoadServicesConfig();
    // The game's own data has to list five networks, the same number as the share buttons counted
    // on the selection screen.
    EXPECT_EQ(c.networks.size(), 5u);
    EXPECT_FALSE(c.privacyPolicyUrl.empty()) << "taken from the interface's address";
}

}  // namespace
}  // namespace aq
