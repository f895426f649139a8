/*
 * Enables the button when the level before the current one has a star count of zero or more; on
 * level 1 it asks about level 0.
 */
#include "screens/prev_level_button.hpp"

#include "persistence/saver_loader.hpp"
#include "platform/ui/button.hpp"
#include "play/level_manager.hpp"

namespace aq {

void PrevLevelButton::Check() {
    if (button) {
        button->interactable =
            SaverLoader::GetStarsCount(LevelManager::currentLevelNumber - 1) >= 0;
    }
}

}  // namespace aq
