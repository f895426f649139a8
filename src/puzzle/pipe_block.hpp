#pragma once
// One cell of the field: the separate pipes it holds and the shape they make.

#include <cstddef>
#include <cstdint>
#include <span>

#include "platform/base/math.hpp"
#include "puzzle/cell_flow.hpp"
#include "puzzle/game_types.hpp"
#include "puzzle/pipe.hpp"
#include "puzzle/small_list.hpp"

namespace aq {

class alignas(64) PipeBlock {
  public:
    // The network puts at most two crossing pipes in a cell; decorative sets may hold a few
    // more. The pipes live inside the block, so a Pipe* stays valid as long as its block.
    static constexpr std::size_t kMaxPipes = CellFlow::kMaxPipes;

    // The pipes of a block, in the order they were added. Anyone may read them; only the
    // block's own operations below change them, so that its flow summary always matches them.
    class PipeList {
      public:
        std::size_t size() const { return items_.size(); }
        bool empty() const { return items_.empty(); }
        const Pipe& operator[](std::size_t i) const { return items_[i]; }
        const Pipe* begin() const { return items_.begin(); }
        const Pipe* end() const { return items_.end(); }
        const Pipe& front() const { return items_.front(); }
        const Pipe& back() const { return items_.back(); }
        operator std::span<const Pipe>() const { return {items_.data(), items_.size()}; }

      private:
        friend class PipeBlock;
        SmallList<Pipe, kMaxPipes> items_;
    };

    // The small fields first, so that the shape and the hot part of the flow summary share the
    // block's first cache line.
    Vector2 position;
    GameTypes::BlockType blockType;
    GameTypes::PipeType pipeType = GameTypes::PipeType::LINE;  // valid after DefinePipeType

  private:
    CellFlow flow_;

  public:
    PipeList pipesList;

    PipeBlock(Vector2 pos, GameTypes::BlockType type) : position(pos), blockType(type) {}

    // Every change to the pipes goes through these, which keep flow() up to date.
    // Appends a copy of the pipe; throws std::length_error beyond kMaxPipes.
    const Pipe& AddPipe(const Pipe& pipe);
    // Pipe::AddJoint on pipe `pipe`.
    void AddJoint(std::size_t pipe, Vector2 direction);
    void RotatePipes(int32_t angle);
    void ClearPipes();
    // Runs edit(pipe) on pipe i, for changes the operations above do not cover.
    template <class Edit>
    void EditPipe(std::size_t i, Edit&& edit) {
        edit(pipesList.items_[i]);
        Summarise();
    }

    // The pipes in whole numbers, as the water check follows them.
    const CellFlow& flow() const { return flow_; }

    // The first pipe with an opening facing back along beginVector (the joint direction along
    // which water leaves the neighbouring cell toward this one); null when none has it.
    const Pipe* DefinePipe(Vector2 beginVector) const {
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

  private:
    void Summarise() { flow_.Assign(pipesList); }
};
// The water check reads each block's first cache line. With blocks an odd number of lines long
// those lines fall in every set of the first-level cache; a power of two such as 4 or 8 lines
// would crowd them into a few sets, which a large field overflows.
static_assert(sizeof(PipeBlock) / 64 % 2 == 1, "keep PipeBlock an odd number of cache lines");

}  // namespace aq
