/*
 * Decides at each Start whether the rating window is due and stores the player's answer. The
 * counters live in PlayerPrefs and are copied into the fields by Start, which counts the launch
 * and then compares. Liking or disliking writes a key that ends the prompt for good, while
 * ShowLater resets the count and lengthens the wait.
 */
#include "services/vote_manager.hpp"

#include "platform/base/math.hpp"
#include "platform/device/app_services.hpp"
#include "platform/engine/game_object.hpp"
#include "platform/store/preference_store.hpp"
#include "services/game_button.hpp"

namespace aq {

void VoteManager::Start() {
    PreferenceStore& prefs = PlayerPrefs();
    // The stored wait wins over the scene's value, which only seeds the first launch.
    if (prefs.HasKey(kCyclesKey)) {
        cycle = prefs.GetInt(kCyclesKey);
    } else {
        prefs.SetInt(kCyclesKey, cycle);
    }
    // The key's presence decides, not its value, so the 0 written by an answer is never read back.
    if (prefs.HasKey(kCanShowKey)) {
        SetShown(startWindow, false);
        canShow = false;
    }
    if (prefs.HasKey(kCycleCountKey)) {
        cycleCount = prefs.GetInt(kCycleCountKey);
    }
    if (prefs.HasKey(kShowLaterCycleCountKey)) {
        showLaterCycleCount = prefs.GetInt(kShowLaterCycleCountKey);
    }
    cycleCount = SaturatingAdd(cycleCount, 1);
    prefs.SetInt(kCycleCountKey, cycleCount);
    // With a wait of 5 the fifth launch opens the window. With showLaterCycle at 3, three "later"
    // answers still allow it and a fourth, making 4, stops it.
    if (cycleCount >= cycle && canShow && showLaterCycleCount <= showLaterCycle) {
        SetShown(startWindow, true);
    }
}

void VoteManager::ILikeGame(GameObject* window) {
    const std::string bundle =
        bundleIdentifier.empty() ? App().bundleIdentifier() : bundleIdentifier;
    App().OpenURL(GameButton::kStoreLinkPrefix + bundle);
    SetShown(window, false);
    PlayerPrefs().SetInt(kCanShowKey, 0);
}

void VoteManager::IDontLikeGame(GameObject* window) {
    SetShown(window, false);
    PlayerPrefs().SetInt(kCanShowKey, 0);
}

// Successive waits grow from 5 to 7 to 9 launches, each counted from zero.
void VoteManager::ShowLater(GameObject* window) {
    PreferenceStore& prefs = PlayerPrefs();
    showLaterCycleCount = SaturatingAdd(showLaterCycleCount, 1);
    cycleCount = 0;
    prefs.SetInt(kCycleCountKey, 0);
    // The field keeps its value until the next launch reads the stored one.
    prefs.SetInt(kCyclesKey, SaturatingAdd(cycle, 2));
    prefs.SetInt(kShowLaterCycleCountKey, showLaterCycleCount);
    SetShown(window, false);
}

// Stores no answer and leaves the count as it is, so a window that was due opens again at the next
// launch.
void VoteManager::CloseWindow(GameObject* window) {
    SetShown(window, false);
}

void VoteManager::OpenWindow(GameObject* window) {
    SetShown(window, true);
}

void VoteManager::SetShown(GameObject* window, bool shown) {
    if (window) {
        window->SetActive(shown);
    }
}

}  // namespace aq
