#include "screens/turns_text.hpp"

#include "persistence/localizator.hpp"

namespace aq {

std::string TurnsText(int turns) {
    // One form for a single turn and one for the rest; languages whose counts take more forms
    // word both texts so that the number stands alone.
    return Localizator::GetTextWithNumber(
        turns == 1 ? "level_complete_turn" : "level_complete_turns", turns);
}

}  // namespace aq
