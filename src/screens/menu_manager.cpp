/*
 * Turns interface commands into calls on the parts that do the work. Level steps and hints go to
 * levelManager, panels are switched through their own active flag, the sound choice goes to the
 * preference store, and the rewarded-video request goes out on the event channel. No method keeps
 * state between calls, and each pointer is tested before use, so a null one just skips its step.
 */
#include "screens/menu_manager.hpp"

#include "persistence/saver_loader.hpp"
#include "platform/device/app_services.hpp"
#include "platform/engine/event_channel.hpp"
#include "platform/engine/game_object.hpp"
#include "platform/base/log.hpp"
#include "platform/store/preference_store.hpp"
#include "platform/ui/toggle.hpp"
#include "play/level_manager.hpp"
#include "puzzle/game_types.hpp"

namespace aq {

void MenuManager::LevelComplete() {
    if (levelCompleteWindow) {
        levelCompleteWindow->SetActive(true);
    }
}

void MenuManager::OpenMenu(GameObject* gO) {
    if (gO) {
        gO->SetActive(true);
    }
}

void MenuManager::CloseMenu(GameObject* gO) {
    // The log line reads the panel's name, so a null panel has to leave before it.
    if (!gO) {
        return;
    }
    gO->SetActive(false);
    Log("close menu - " + gO->name());
}

void MenuManager::CloseGame() {
    App().Quit();
}

void MenuManager::PrevLevel() {
    if (levelManager) {
        levelManager->PrevLevel();
    }
}

void MenuManager::RestartLevel() {
    if (levelManager) {
        levelManager->RestartLevel();
    }
}

void MenuManager::NextLevel() {
    if (levelManager) {
        levelManager->NextLevel();
    }
}

void MenuManager::SoundButtonClick(const Toggle* toggle) {
    if (toggle) {
        PlayerPrefs().SetString(SaverLoader::kSoundsKey, StoredBoolText(toggle->isOn()));
    }
}

void MenuManager::PrivacyPolicy() {
    if (privacyPolicyUrl.empty()) {
        Log("MenuManager: no address for the privacy policy");
        return;
    }
    App().OpenURL(privacyPolicyUrl);
}

void MenuManager::QuestionButtonClick(GameObject* gO) {
    if (!levelManager) {
        return;
    }
    // Zero or less counts as none left. The return below keeps Question from running then, even
    // when there is no panel to show.
    if (levelManager->questions() <= 0) {
        if (gO) {
            gO->SetActive(true);
        }
        return;
    }
    levelManager->Question();
}

void MenuManager::QuestionShopButtonClick(GameObject* gO) {
    // Sent whether or not a panel was passed; only the hiding depends on `gO`.
    EventChannel::Instance().Broadcast(Name(GameTypes::Events::SHOW_QUESTION_AD));
    if (gO) {
        gO->SetActive(false);
    }
}

}  // namespace aq
