#include "screens/turns_text.hpp"

#include "persistence/localizator.hpp"

namespace aq {

std::string TurnsText(int turns) {
    // One form for a single turn and one for the rest; languages whose counts take more forms
    // word both texts so that the number stands alone.
    return Localizator::GetTextWithNumber(
        turns == 1 ? "level_complete_turn" : "level_complete_turns", turns);
}

std::string TurnsText(int turns, int fewest) {
    return TurnsText(turns) + " \u00b7 " +
           Localizator::GetTextWithNumber("level_complete_fewest", fewest);
}

}  // namespace aq
