#pragma once
// One cell of the field: the separate pipes it holds and the shape they make.

#include <cstddef>
#include <cstdint>

#include "platform/base/math.hpp"
#include "puzzle/game_types.hpp"
#include "puzzle/pipe.hpp"
#include "puzzle/small_list.hpp"

namespace aq {

class alignas(64) PipeBlock {
  public:
    // The network puts at most two crossing pipes in a cell; decorative sets may hold a few
    // more. The pipes live inside the block, so a Pipe* stays valid as long as its block.
    static constexpr std::size_t kMaxPipes = 4;
    using PipeList = SmallList<Pipe, kMaxPipes>;

    // The small fields first, so that the shape, the pipe count and the first pipe share a
    // cache line.
    Vector2 position;
    GameTypes::BlockType blockType;
    GameTypes::PipeType pipeType = GameTypes::PipeType::LINE;  // valid after DefinePipeType
    PipeList pipesList;                                        // in the order they were added

    PipeBlock(Vector2 pos, GameTypes::BlockType type) : position(pos), blockType(type) {}

    // Appends a copy of the pipe; throws std::length_error beyond kMaxPipes.
    Pipe& AddPipe(const Pipe& pipe) { return pipesList.push_back(pipe); }
    void RotatePipes(int32_t angle);
    // The first pipe with an opening facing back along beginVector (the joint direction along
    // which water leaves the neighbouring cell toward this one); null when none has it.
    const Pipe* DefinePipe(Vector2 beginVector) const {
        const int i = DefinePipeIndex(beginVector);
        return i < 0 ? nullptr : &pipesList[static_cast<std::size_t>(i)];
    }
    Pipe* DefinePipe(Vector2 beginVector) {
        const int i = DefinePipeIndex(beginVector);
        return i < 0 ? nullptr : &pipesList[static_cast<std::size_t>(i)];
    }
    // The same as DefinePipe, as an index into pipesList; -1 for none.
    int DefinePipeIndex(Vector2 beginVector) const {
        const Vector2 facing = -beginVector;
        for (std::size_t i = 0; i < pipesList.size(); ++i) {
            if (pipesList[i].jointDirection.Contains(facing)) {
                return static_cast<int>(i);
            }
        }
        return -1;
    }
    // Sets pipeType from the pipes; a combination no rule covers leaves it as it was.
    void DefinePipeType();
};

}  // namespace aq
