#pragma once
// The water flood over a field: from the start cell's first pipe, depth first through every
// pair of joints that meet, recording the wet pipes in the order reached, how many of them lie
// in END cells, and every joint that leads nowhere.
//
// It only reads the field. The walk uses an explicit stack, so the largest fields cannot
// overflow the call stack, and visits in exactly the order of the recursive definition: joints
// in list order, each neighbour flooded to the end before the next joint.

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
    struct Frame {
        const Pipe* pipe;
        Pipe::ConnectionMap connections;
        uint32_t next;
    };

    void Enter(const FieldArr& field, const PipeBlock& holder, const Pipe& pipe);

    FloodResult result_;
    std::vector<uint8_t> wet_;  // per pipe slot: cell index * kMaxPipes + pipe index
    std::vector<Frame> stack_;
};

// A one-off flood with its own buffers.
FloodResult Flood(const FieldArr& field, Vector2 start);

}  // namespace aq
