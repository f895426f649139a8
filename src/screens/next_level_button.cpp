/*
 * Enables the button when the current level's stored star count is zero or more, so a record with
 * no stars is enough.
 */
#include "screens/next_level_button.hpp"

#include "persistence/saver_loader.hpp"
#include "platform/ui/button.hpp"
#include "play/level_manager.hpp"

namespace aq {

void NextLevelButton::Check() {
    if (button) {
        button->interactable = SaverLoader::GetStarsCount(LevelManager::currentLevelNumber) >= 0;
    }
}

}  // namespace aq
