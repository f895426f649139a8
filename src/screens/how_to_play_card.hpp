#pragma once
// The how-to-play card: what completes a level and how to turn, lock and undo. It shows over
// the first level a player starts, once (the store keeps that it was dismissed), and again
// whenever the menu asks for it. A tap anywhere on it dismisses it.

#include "platform/engine/component.hpp"

namespace aq {

class GameObject;

class HowToPlayCard : public Component {
  public:
    static constexpr const char* kSeenKey = "HowToPlaySeen";

    // The card's root, shown and hidden.
    GameObject* root = nullptr;

    // Shows the card unless it was dismissed before, in this run or an earlier one.
    void ShowFirstTime();
    void Show();
    // Hides it and keeps in the store that it was seen.
    void Dismiss();
};

}  // namespace aq
