#pragma once
// A button that shows one of the maker's other games and opens its store page. Each time it
// is shown it picks its game: the first of the list, or at random among the games no other
// random button shows at the moment. Hiding any game button forgets every choice.

#include <string>
#include <vector>

#include "platform/engine/component.hpp"
#include "services/game.hpp"

namespace aq {

class Image;

class GameButton : public Component {
  public:
    static constexpr const char* kStoreLinkPrefix = "market://details?id=";

    bool randomButton = true;
    Image* sprite = nullptr;
    std::vector<Game> gamesList;

    // Shared by every game button: the games random buttons show now, and scratch space for
    // the positions not yet shown.
    static inline std::vector<Game> gamesShown;
    static inline std::vector<int> gamesIndexes;

    // The store link of the chosen game; the analytics report reads it.
    std::string gameUrl;

    void Click();

    const std::string& iosUrl() const { return IOSUrl; }
    const std::string& androidId() const { return AndroidId; }

  protected:
    void OnEnable() override;
    void OnDisable() override;

  private:
    void Show(const Game& game);

    std::string IOSUrl;
    std::string AndroidId;
};

}  // namespace aq
