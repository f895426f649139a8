#pragma once
// Keeps the hint offer's watch button usable only while the device is online and a rewarded
// video is ready. The connection guard (CheckInternet) switches the button on and off once a
// second from the connection alone, and the button is locked when a video is asked for; this
// gate runs after the guard every frame while the panel is shown and leaves the button
// interactable only when the guard left it enabled and the video is loaded.
//
// Add it to the panel after the guard: routines run in the order they were started, so the
// gate always has the last word in a frame.

#include "platform/engine/component.hpp"
#include "platform/engine/coroutine.hpp"

namespace aq {

class Button;
class QuestionButton;

class WatchButtonGate : public Component {
  public:
    static constexpr const char* kRoutineName = "WatchButtonGate";

    Button* button = nullptr;
    // Knows whether a rewarded video is loaded (its Show and Hide follow the video's hooks).
    QuestionButton* videoState = nullptr;

    // Applies the rule now.
    void Apply();

  protected:
    void OnEnable() override;
    void OnDisable() override;

  private:
    Coroutine Follow();
};

}  // namespace aq
