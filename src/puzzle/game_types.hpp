#pragma once
// The enumerations of the puzzle: a cell's role in the generator's lattice, the shape of what
// a cell holds, and the names of the events on the game event channel.

#include <array>
#include <string_view>

#include "platform/base/name_table.hpp"

namespace aq {

struct GameTypes {
    enum class BlockType {
        EMPTY = 0,
        PIPE = 1,
        TWO_PIPES = 2,
        BLOCKED = 3,
        NULL_ = 4,  // named "NULL"; the bare word is a macro in C++
    };

    enum class PipeType {
        LINE = 0,
        ROUND = 1,
        CROSS_DIAGONAL = 2,
        CROSS = 3,
        CROSS_TWO_PIPES = 4,
        THREE_PIPES = 5,
        END = 6,
        START = 7,
        EMPTY = 8,
    };

    // An event is named on the channel by the text of its member (see Name()).
    enum class Events {
        UPDATE_QUESTIONS_TEXT = 0,
        UPDATE_STEPS_TEXT = 1,
        UPDATE_LEVELS_NUMBER_TEXT = 2,
        UPDATE_PERCENTS_TEXT = 3,
        SHOW_QUESTION_AD = 4,
        SHOW_INTERSTITIAL_AD = 5,
        QUESTION_AD_COMPLETE = 6,
        INTERSTITIAL_AD_COMPLETEC = 7,
        LEVEL_COMPLETE = 8,
        QUESTION_BUTTON_DISABLE = 9,
    };
};

// The cell shapes as scene data names them.
inline constexpr std::array kPipeTypes{
    Named<GameTypes::PipeType>{GameTypes::PipeType::LINE, "LINE"},
    Named<GameTypes::PipeType>{GameTypes::PipeType::ROUND, "ROUND"},
    Named<GameTypes::PipeType>{GameTypes::PipeType::CROSS_DIAGONAL, "CROSS_DIAGONAL"},
    Named<GameTypes::PipeType>{GameTypes::PipeType::CROSS, "CROSS"},
    Named<GameTypes::PipeType>{GameTypes::PipeType::CROSS_TWO_PIPES, "CROSS_TWO_PIPES"},
    Named<GameTypes::PipeType>{GameTypes::PipeType::THREE_PIPES, "THREE_PIPES"},
    Named<GameTypes::PipeType>{GameTypes::PipeType::END, "END"},
    Named<GameTypes::PipeType>{GameTypes::PipeType::START, "START"},
    Named<GameTypes::PipeType>{GameTypes::PipeType::EMPTY, "EMPTY"},
};

// The text of each member, exactly as written above ("NULL" for BlockType::NULL_); an
// undeclared value gives an empty text.
std::string_view Name(GameTypes::BlockType type);
std::string_view Name(GameTypes::PipeType type);
std::string_view Name(GameTypes::Events event);

}  // namespace aq
