#pragma once
// The local consent manager's form, drawn over the game: while the manager says a form is
// showing, a window with the consent text and accept / decline buttons, over a dimmed game
// (shown as a dialog) or over a plain backdrop (shown as a full-screen page). The buttons give
// the player's answer to the manager. Its own canvas sorts above the game's and the ads'.
// Built by MakeConsentDialogPrefab.

#include "platform/base/math.hpp"
#include "platform/sim/ad_overlay_parts.hpp"

namespace aq {

class Button;
class ConsentLocalManager;
class GameObject;
class Image;

class ConsentDialog : public OverlayBase {
  public:
    // Not owned; null shows nothing.
    ConsentLocalManager* manager = nullptr;

    // Shown while a form is showing; the backdrop covers the whole screen behind the window.
    GameObject* dialog = nullptr;
    Image* backdrop = nullptr;
    Color dialogBackdrop{0.0f, 0.0f, 0.0f, 0.55f};
    Color fullScreenBackdrop{0.16f, 0.21f, 0.29f, 1.0f};

    Button* agreeButton = nullptr;
    Button* declineButton = nullptr;

    // Shows or hides the dialog as the manager presents its form now.
    void Refresh();

    // The player's answers.
    void TapAgree();
    void TapDecline();

  protected:
    void Start() override;
    void Update(float dt) override;
};

}  // namespace aq
