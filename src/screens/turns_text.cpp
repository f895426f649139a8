#include "screens/turns_text.hpp"

#include "persistence/localizator.hpp"

namespace aq {

std::string TurnsText(int turns) {
    // One form for a single turn and one for the rest; languages whose counts take more forms
    // word both texts so that the number stands alone.
    std::string text =
        Localizator::GetText(turns == 1 ? "level_complete_turn" : "level_complete_turns");
    const std::string n = std::to_string(turns);
    constexpr std::string_view kPlaceholder = "{n}";
    for (std::size_t at = text.find(kPlaceholder); at != std::string::npos;
         at = text.find(kPlaceholder, at + n.size())) {
        text.replace(at, kPlaceholder.size(), n);
    }
    return text;
}

}  // namespace aq
