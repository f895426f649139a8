#pragma once
// The water flood over a field: from the start cell's first pipe, depth first through every
// pair of joints that meet, recording the wet pipes in the order reached, how many of them lie
// in END cells, and every joint that leads nowhere.
//
// It only reads the field. The walk uses an explicit stack, so the largest fields cannot
// overflow the call stack, and visits in exactly the order of the recursive definition: joints
// in list order, each neighbour flooded to the end before the next joint. Its common path
// follows each plain cell's routes (CellFlow) with no branch on the field's shape.

#include <cstdint>
#include <vector>

#include "platform/base/math.hpp"
#include "puzzle/field_arr.hpp"
#include "puzzle/pipe.hpp"
#include "puzzle/pipe_hole.hpp"

namespace aq {

struct FloodResult {
    std::vector<const Pipe*> checkedPipes;  // wet pipes in the order reached
    int32_t endComplete = 0;                // wet pipes in cells shaped END
    std::vector<PipeHole> pipeHoles;        // open ends in the order found
};

// Keeps its buffers between runs: the water check runs on every tap.
class WaterFlood {
  public:
    // Floods from the first pipe of the cell at `start` (rounded to whole numbers). A missing
    // start cell, or one without pipes, wets nothing. The result stays valid until the next run
    // (its pipe pointers until the field changes).
    const FloodResult& Run(const FieldArr& field, Vector2 start);
    const FloodResult& result() const { return result_; }

  private:
    // The walk keeps what is left to do as a stack of steps, each one joint of a wet pipe, taken
    // in the recursive order (see water_flood.cpp). Run() takes the common ones itself.
    // Takes any other step; false for the bottom of the stack.
    bool Step(uint64_t step);
    // Wets pipe `pipe` of cell `index` and pushes a step for each of its joints.
    void Enter(int32_t index, unsigned pipe);
    void Push(uint64_t step);
    void Grow();

    FloodResult result_;
    // Per cell: a bit per wet pipe (not a char type, which could alias everything).
    std::vector<uint32_t> wet_;
    std::vector<uint64_t> stack_;
    std::size_t top_ = 0;
    // For a field of equally tall columns, kept for the last field size: per cell, bit c when
    // kDirections[c] leads off it (at the cell's byte offset / 64), and its place as
    // CellFlow::Place gives it.
    std::vector<uint8_t> borders_;
    std::vector<uint64_t> places_;
    int32_t borderColumns_ = -1;
    int32_t borderRows_ = -1;
    // The field being flooded, for the steps that leave the common path.
    const PipeBlock* blocks_ = nullptr;
    FieldArr::Indexer cells_;
};

// A one-off flood with its own buffers.
FloodResult Flood(const FieldArr& field, Vector2 start);

}  // namespace aq
