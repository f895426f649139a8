#pragma once
// The how-to-play card: what completes a level and how to turn, lock and undo, worded for the
// device in hand (tap and hold on a touch screen, click and right-click with a mouse: the
// pointer the player last pressed with, followed while the card shows). It shows over the
// first level a player starts, once (the store keeps that it was dismissed), and again
// whenever the menu asks for it. A tap anywhere on it dismisses it.

#include <optional>
#include <string>

#include "platform/engine/component.hpp"
#include "platform/engine/input.hpp"

namespace aq {

class GameObject;
class Text;

class HowToPlayCard : public Component {
  public:
    static constexpr const char* kSeenKey = "HowToPlaySeen";

    // The card's root, shown and hidden.
    GameObject* root = nullptr;
    // The label of how to turn and lock, and its texts for each kind of pointer.
    Text* text = nullptr;
    std::string touchTextId;
    std::string mouseTextId;

    // Shows the card unless it was dismissed before, in this run or an earlier one.
    void ShowFirstTime();
    void Show();
    // Hides it and keeps in the store that it was seen.
    void Dismiss();

  protected:
    void OnEnable() override { FollowPointer(); }
    void Update(float /*dt*/) override { FollowPointer(); }

  private:
    // Words the label for Input::lastPointer when it was worded for another.
    void FollowPointer();
    std::optional<PointerKind> worded_;
};

}  // namespace aq
