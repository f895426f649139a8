#include "services/game_button.hpp"

#include <algorithm>

#include "platform/device/app_services.hpp"
#include "platform/base/random.hpp"
#include "platform/ui/image.hpp"
#include "platform/base/log.hpp"

namespace aq {

void GameButton::OnEnable() {
    if (gamesList.empty()) {
        Log("GameButton: no games to show");
        return;
    }
    if (!randomButton) {
        Show(gamesList.front());
        return;
    }
    gamesIndexes.clear();
    for (std::size_t i = 0; i < gamesList.size(); ++i) {
        if (std::find(gamesShown.begin(), gamesShown.end(), gamesList[i]) == gamesShown.end()) {
            gamesIndexes.push_back(static_cast<int>(i));
        }
    }
    if (gamesIndexes.empty()) {
        // More random buttons than games: repeating one beats showing a blank button.
        for (std::size_t i = 0; i < gamesList.size(); ++i) {
            gamesIndexes.push_back(static_cast<int>(i));
        }
    }
    Random random = Random::FromClock();
    const int pick = random.Range(0, static_cast<int>(gamesIndexes.size()));
    const Game& game = gamesList[static_cast<std::size_t>(gamesIndexes[pick])];
    gamesShown.push_back(game);
    Show(game);
}

void GameButton::OnDisable() {
    gamesShown.clear();
    gamesIndexes.clear();
}

void GameButton::Show(const Game& game) {
    if (sprite) {
        sprite->sprite = game.iconSprite;
    }
    IOSUrl = game.IOSUrl;
    AndroidId = game.AndroidId;
    gameUrl = kStoreLinkPrefix + AndroidId;
}

void GameButton::Click() {
    if (AndroidId.empty()) {
        Log("GameButton: no game chosen");
        return;
    }
    App().OpenURL(kStoreLinkPrefix + AndroidId);
}

}  // namespace aq
