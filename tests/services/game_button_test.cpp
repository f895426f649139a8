/*
 * Tests the buttons that advertise other games. Random buttons shown at the same time share static
 * lists of what is already taken, so they avoid each other's games, and hiding them empties the
 * lists for the next showing. The tests hide and show a parent row to force new choices, then read
 * the chosen ids, the icon and the link a click opens.
 */
#include "services/game_button.hpp"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "platform/ui/image.hpp"
#include "services_fixture.hpp"

namespace aq {
namespace {

std::vector<Game> FiveGames() {
    std::vector<Game> games;
    for (int i = 0; i < 5; ++i) {
        const std::string n = std::to_string(i);
        games.push_back(
            {"https://other.example/app/" + n, "org.example.game" + n, Sprite{"icon" + n}});
    }
    return games;
}

class GameButtonTest : public ServicesFixture {
  protected:
    // The lists are static and outlive each scene, so a choice left in them would count as taken
    // in the next test.
    ~GameButtonTest() override {
        GameButton::gamesShown.clear();
        GameButton::gamesIndexes.clear();
    }

    // A button with its icon image on the same object, under `row`.
    GameButton* MakeButton(GameObject* row, std::vector<Game> games, bool random = true) {
        // The image and the game list are set before the button wakes, because it makes its first
        // choice as soon as it is shown.
        return Make<GameButton>(
            [&](GameButton& b, GameObject& object) {
                b.sprite = object.AddComponent<Image>();
                b.gamesList = games;
                b.randomButton = random;
            },
            row->transform());
    }
};

TEST_F(GameButtonTest, ThreeButtonsShownTogetherShowThreeDifferentGames) {
    GameObject* row = engine().CreateObject("more games");
    std::vector<GameButton*> buttons;
    for (int i = 0; i < 3; ++i) {
        buttons.push_back(MakeButton(row, FiveGames()));
    }
    for (int round = 0; round < 40; ++round) {
        SCOPED_TRACE(round);
        // Making the buttons was already their first showing, so only later rounds have to show
        // the row again.
        if (round > 0) {
            row->SetActive(true);
        }
        std::set<std::string> ids;
        for (GameButton* b : buttons) {
            ids.insert(b->androidId());
        }
        EXPECT_EQ(ids.size(), 3u);
        EXPECT_EQ(GameButton::gamesShown.size(), 3u);
        row->SetActive(false);
        // Hiding forgets every choice, so the next showing may repeat any game.
        EXPECT_TRUE(GameButton::gamesShown.empty());
        EXPECT_TRUE(GameButton::gamesIndexes.empty());
    }
}

TEST_F(GameButtonTest, ShowingAGameSetsItsIconAndStoreLink) {
    GameObject* row = engine().CreateObject("more games");
    GameButton* button = MakeButton(row, FiveGames(), /*random=*/false);
    const Game first = FiveGames().front();
    EXPECT_EQ(button->sprite->sprite, first.iconSprite);
    EXPECT_EQ(button->androidId(), first.AndroidId);
    EXPECT_EQ(button->iosUrl(), first.IOSUrl);
    EXPECT_EQ(button->gameUrl, "market://details?id=org.example.game0");
    // A fixed button does not take a game away from the random ones.
    EXPECT_TRUE(GameButton::gamesShown.empty());

    button->Click();
    EXPECT_EQ(urls(), std::vector<std::string>{"market://details?id=org.example.game0"});
}

TEST_F(GameButtonTest, RandomButtonsCoverTheWholeList) {
    GameObject* row = engine().CreateObject("more games");
    GameButton* button = MakeButton(row, FiveGames());
    std::set<std::string> seen;
    // Stops as soon as all five games have been seen. If each pick is even, the chance of still
    // missing one after 200 showings is about 5 × 0.8^200, far too small to matter.
    for (int i = 0; i < 200 && seen.size() < 5; ++i) {
        seen.insert(button->androidId());
        row->SetActive(false);
        row->SetActive(true);
    }
    EXPECT_EQ(seen.size(), 5u);
}

TEST_F(GameButtonTest, MoreButtonsThanGamesOrNoGamesAtAllStillWork) {
    GameObject* row = engine().CreateObject("more games");
    std::vector<Game> two = FiveGames();
    two.resize(2);
    // With two games the third button finds both taken, and must then repeat one of them.
    for (int i = 0; i < 3; ++i) {
        GameButton* b = MakeButton(row, two);
        EXPECT_TRUE(b->androidId() == "org.example.game0" || b->androidId() == "org.example.game1")
            << b->androidId();
    }

    GameButton* empty = MakeButton(row, {});
    EXPECT_TRUE(empty->gameUrl.empty());
    empty->Click();
    EXPECT_TRUE(urls().empty());
}

}  // namespace
}  // namespace aq
