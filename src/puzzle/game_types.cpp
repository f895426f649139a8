#include "puzzle/game_types.hpp"

namespace aq {

std::string_view Name(GameTypes::BlockType type) {
    using T = GameTypes::BlockType;
    switch (type) {
        case T::EMPTY:
            return "EMPTY";
        case T::PIPE:
            return "PIPE";
        case T::TWO_PIPES:
            return "TWO_PIPES";
        case T::BLOCKED:
            return "BLOCKED";
        case T::NULL_:
            return "NULL";
    }
    return {};
}

std::string_view Name(GameTypes::PipeType type) {
    return NameIn(kPipeTypes, type);
}

std::string_view Name(GameTypes::Events event) {
    using E = GameTypes::Events;
    switch (event) {
        case E::UPDATE_QUESTIONS_TEXT:
            return "UPDATE_QUESTIONS_TEXT";
        case E::UPDATE_STEPS_TEXT:
            return "UPDATE_STEPS_TEXT";
        case E::UPDATE_LEVELS_NUMBER_TEXT:
            return "UPDATE_LEVELS_NUMBER_TEXT";
        case E::UPDATE_PERCENTS_TEXT:
            return "UPDATE_PERCENTS_TEXT";
        case E::SHOW_QUESTION_AD:
            return "SHOW_QUESTION_AD";
        case E::SHOW_INTERSTITIAL_AD:
            return "SHOW_INTERSTITIAL_AD";
        case E::QUESTION_AD_COMPLETE:
            return "QUESTION_AD_COMPLETE";
        case E::INTERSTITIAL_AD_COMPLETEC:
            return "INTERSTITIAL_AD_COMPLETEC";
        case E::LEVEL_COMPLETE:
            return "LEVEL_COMPLETE";
        case E::QUESTION_BUTTON_DISABLE:
            return "QUESTION_BUTTON_DISABLE";
    }
    return {};
}

}  // namespace aq
