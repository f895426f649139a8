#pragma once
// What the screens and the game scene leave in the process's globals (the event channel's
// listeners, the main-thread queue, the level in play and its pipe holes, the player's store),
// set for one test and reset after it, so no test sees another's.

#include "platform/engine/event_channel.hpp"
#include "platform/engine/main_thread_dispatcher.hpp"
#include "platform/store/preference_store.hpp"
#include "play/level_manager.hpp"

namespace aq::scene_globals {

inline void Clear() {
    EventChannel::Instance().Clear();
    MainThreadDispatcher::Instance().Clear();
    LevelManager::currentLevelNumber = 0;
    LevelManager::pipeHoles.clear();
}

// Before a test builds anything: cleared, with `prefs` as the player's store.
inline void Begin(PreferenceStore* prefs) {
    Clear();
    SetPlayerPrefs(prefs);
}

// After the test's objects are destroyed.
inline void End() {
    Clear();
    SetPlayerPrefs(nullptr);
}

}  // namespace aq::scene_globals
