#include "screens/undo_button.hpp"

#include "platform/ui/button.hpp"
#include "play/level_manager.hpp"

namespace aq {

void UndoButton::Update(float /*dt*/) {
    if (button) {
        button->interactable =
            levelManager && !levelManager->levelComplete &&
            (redo ? levelManager->moves.canRedo() : levelManager->moves.canUndo());
    }
}

}  // namespace aq
