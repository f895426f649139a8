#pragma once
// The generator's scratch cell, one per cell of the field while one level is carved.

#include <cstdint>

namespace aq {

struct Block {
    // How many passes of the carved paths the cell carries.
    int32_t pipes = 0;
    // Closed: no later path may cross the cell.
    bool end = false;
};

}  // namespace aq
