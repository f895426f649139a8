#pragma once
// One cell of the field: the separate pipes it holds and the shape they make.

#include <cstddef>
#include <cstdint>

#include "platform/base/math.hpp"
#include "puzzle/game_types.hpp"
#include "puzzle/pipe.hpp"
#include "puzzle/small_list.hpp"

namespace aq {

class PipeBlock {
  public:
    // The network puts at most two crossing pipes in a cell; decorative sets may hold a few
    // more. The pipes live inside the block, so a Pipe* stays valid as long as its block.
    static constexpr std::size_t kMaxPipes = 4;
    using PipeList = SmallList<Pipe, kMaxPipes>;

    PipeList pipesList;  // in the order they were added
    Vector2 position;
    GameTypes::BlockType blockType;
    GameTypes::PipeType pipeType = GameTypes::PipeType::LINE;  // valid after DefinePipeType

    PipeBlock(Vector2 pos, GameTypes::BlockType type) : position(pos), blockType(type) {}

    // Appends a copy of the pipe; throws std::length_error beyond kMaxPipes.
    Pipe& AddPipe(const Pipe& pipe) { return pipesList.push_back(pipe); }
    void RotatePipes(int32_t angle);
    // The first pipe with an opening facing back along beginVector (the joint direction along
    // which water leaves the neighbouring cell toward this one); null when none has it.
    Pipe* DefinePipe(Vector2 beginVector);
    const Pipe* DefinePipe(Vector2 beginVector) const;
    // Sets pipeType from the pipes; a combination no rule covers leaves it as it was.
    void DefinePipeType();
};

}  // namespace aq
