#pragma once
// The consent form: loaded once, then shown as a dialog over the game or as a full-screen
// page. Its callbacks go to the listener it was built with.

namespace aq {

class ConsentForm {
  public:
    virtual ~ConsentForm() = default;

    // Followed by exactly one of the callbacks loaded or error.
    virtual void Load() = 0;
    // Followed by opened and, once the player has answered, closed with the player's consent.
    virtual void ShowAsDialog() = 0;
    virtual void ShowAsActivity() = 0;
    virtual bool IsLoaded() const = 0;
    virtual bool IsShowing() const = 0;
    // After this returns no callback reaches the listener any more; a callback already being
    // delivered on another thread has ended. Call before the listener goes away.
    virtual void RemoveListener() = 0;
};

}  // namespace aq
