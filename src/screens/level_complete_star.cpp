/*
 * Switches the star's object on if no pipe hole is left, and off when the component is disabled.
 */
#include "screens/level_complete_star.hpp"

#include "platform/engine/game_object.hpp"
#include "play/level_manager.hpp"

namespace aq {

void LevelCompleteStar::ShowStar() {
    if (thisGameObject && LevelManager::pipeHoles.empty()) {
        thisGameObject->SetActive(true);
    }
}

void LevelCompleteStar::OnDisable() {
    if (thisGameObject) {
        // Clears the object's own flag, so that showing the window again does not bring the star
        // back with it.
        thisGameObject->SetActive(false);
    }
}

}  // namespace aq
