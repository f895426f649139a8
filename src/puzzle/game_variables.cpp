#include "puzzle/game_variables.hpp"

namespace aq {

std::string_view Name(GameVariables::Biom biom) {
    using B = GameVariables::Biom;
    switch (biom) {
        case B::Desert:
            return "Desert";
        case B::London:
            return "London";
        case B::Mountains:
            return "Mountains";
        case B::Paris:
            return "Paris";
        case B::Tokio:
            return "Tokio";
    }
    return {};
}

}  // namespace aq
