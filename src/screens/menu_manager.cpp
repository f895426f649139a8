#include "screens/menu_manager.hpp"

#include "platform/event_channel.hpp"
#include "platform/game_object.hpp"
#include "play/level_manager.hpp"
#include "puzzle/game_types.hpp"

namespace aq {

void MenuManager::QuestionButtonClick(GameObject* gO) {
    if (!levelManager) {
        return;
    }
    if (levelManager->questions() <= 0) {
        if (gO) {
            gO->SetActive(true);
        }
        return;
    }
    levelManager->Question();
}

void MenuManager::QuestionShopButtonClick(GameObject* gO) {
    EventChannel::Instance().Broadcast(Name(GameTypes::Events::SHOW_QUESTION_AD));
    if (gO) {
        gO->SetActive(false);
    }
}

}  // namespace aq
