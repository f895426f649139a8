#include "game/watch_button_gate.hpp"

#include "platform/ui/button.hpp"
#include "play/question_button.hpp"

namespace aq {

void WatchButtonGate::Apply() {
    if (!button) {
        return;
    }
    // The guard disables the component while offline; a ready video is the other half.
    button->interactable = button->enabled() && videoState && videoState->adLoaded();
}

void WatchButtonGate::OnEnable() {
    Apply();
    StartCoroutine(kRoutineName, Follow());
}

void WatchButtonGate::OnDisable() {
    StopCoroutine(kRoutineName);
}

Coroutine WatchButtonGate::Follow() {
    while (true) {
        co_await NextFrame{};
        Apply();
    }
}

}  // namespace aq
