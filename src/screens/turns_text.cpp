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

namespace {

void ReplaceAll(std::string& text, std::string_view field, std::string_view value) {
    for (std::size_t at = text.find(field); at != std::string::npos;
         at = text.find(field, at + value.size())) {
        text.replace(at, field.size(), value);
    }
}

}  // namespace

std::string DayShareLine(std::string_view game, CivilDate date, int turns, int fewest) {
    std::string line = Localizator::GetText(turns < 0 ? "day_share_line_hinted" : "day_share_line");
    // The game's name last: no field of ours can come out of it.
    ReplaceAll(line, "{date}", IsoDateText(date));
    ReplaceAll(line, "{turns}", std::to_string(turns));
    ReplaceAll(line, "{fewest}", std::to_string(fewest));
    ReplaceAll(line, "{game}", game);
    return line;
}

}  // namespace aq
