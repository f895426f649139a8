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
    // A wet pipe whose links are being followed, pipe `slot` of its cell.
    //
    // In a regular cell (CellFlow::regular) the pipe is followed by its joint codes: `codes`
    // holds the joints left, two bits each, next lowest, and (x, y) is the cell the pipe stands
    // on, `first` that cell's index. It is kHome when that is the cell holding it, kAway when
    // it stands elsewhere. Any other pipe is kLinks: `first` is its cell's index and `codes`
    // counts the links of its CellFlow::pipeFlows entry taken so far.
    //
    // `back` is the code of the joint that leads back to the pipe the water came from, when
    // following it is known to meet that wet pipe again (4 otherwise): it is skipped, as it
    // would change nothing. `firstFacing` has bit i when this pipe is the first of its cell
    // with joint i (kHome only), so that water coming back along i would meet this very pipe.
    // Only 32- and 16-bit fields (byte stores could alias anything and cost reloads), 32 bytes
    // in all.
    enum Kind : uint16_t { kHome, kAway, kLinks };
    struct Frame {
        const Pipe* pipe;
        int32_t x;
        int32_t y;
        uint32_t first;
        uint16_t codes;
        uint16_t remaining;
        uint16_t back;
        uint16_t firstFacing;
        uint16_t kind;
        uint16_t slot;
    };

    FloodResult result_;
    // Per cell: a bit per wet pipe (not a char type, which could alias everything).
    std::vector<uint32_t> wet_;
    std::vector<Frame> stack_;
};

// A one-off flood with its own buffers.
FloodResult Flood(const FieldArr& field, Vector2 start);

}  // namespace aq
