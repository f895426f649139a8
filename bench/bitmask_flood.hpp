#pragma once
// The yardstick of the water check: a generated field as one byte a cell, and the least flood
// that finds the same wet pipes over it. BM_BitmaskFlood13x27 times it; a unit test keeps its
// count equal to the water check's, so that the yardstick cannot drift.
//
// A cell's byte holds its pipes' open sides after rotation, bit i for kDirections[i]: its first
// pipe in the low four bits, its second in the high four (the network puts at most two pipes in
// a cell). Water entering a cell meets the first pipe open toward it, as in the water check.

#include <cstdint>
#include <stdexcept>
#include <vector>

#include "puzzle/field_arr.hpp"
#include "puzzle/grid.hpp"

namespace aq::bench {

struct BitmaskField {
    std::vector<uint8_t> cells;  // column by column, as the field keeps them
    int32_t columns = 0;
    int32_t rows = 0;
};

// Throws std::invalid_argument for what the byte cannot hold: columns of different heights, a
// cell of more than two pipes, a pipe that is not made of distinct unit joints or that stands in
// another cell.
inline BitmaskField ToBitmaskField(const FieldArr& field) {
    BitmaskField out;
    out.columns = field.Count();
    out.rows = field.Count() == 0 ? 0 : field[0].Count();
    for (int32_t x = 0; x < field.Count(); ++x) {
        if (field[x].Count() != out.rows) {
            throw std::invalid_argument("a bitmask field needs equally tall columns");
        }
        for (int32_t y = 0; y < out.rows; ++y) {
            const PipeBlock& block = field[x][y];
            if (block.pipesList.size() > 2) {
                throw std::invalid_argument("a bitmask cell holds at most two pipes");
            }
            unsigned byte = 0;
            for (std::size_t k = 0; k < block.pipesList.size(); ++k) {
                const Pipe& pipe = block.pipesList[k];
                if (!pipe.jointDirection.unitJoints() || pipe.position.x != static_cast<float>(x) ||
                    pipe.position.y != static_cast<float>(y)) {
                    throw std::invalid_argument(
                        "a bitmask pipe has distinct unit joints in its cell");
                }
                byte |= unsigned{pipe.jointDirection.mask()} << (4 * k);
            }
            out.cells.push_back(static_cast<uint8_t>(byte));
        }
    }
    return out;
}

// Depth first from the first pipe of cell (x, y); returns the number of wet pipes. `wet` needs a
// byte a cell, `stack` an entry a pipe (two a cell); both are scratch.
inline int32_t BitmaskFlood(const BitmaskField& field, int32_t x, int32_t y, uint8_t* wet,
                            uint32_t* stack) {
    const int32_t columns = field.columns;
    const int32_t rows = field.rows;
    const uint8_t* const cells = field.cells.data();
    if (static_cast<uint32_t>(x) >= static_cast<uint32_t>(columns) ||
        static_cast<uint32_t>(y) >= static_cast<uint32_t>(rows) || cells[x * rows + y] == 0) {
        return 0;
    }
    for (std::size_t i = 0; i < field.cells.size(); ++i) {
        wet[i] = 0;
    }
    // An entry is a wet pipe: its column, row and slot packed as x << 16 | y << 1 | slot.
    wet[x * rows + y] = 1;
    stack[0] = static_cast<uint32_t>(x) << 16 | static_cast<uint32_t>(y) << 1;
    int32_t top = 1;
    int32_t count = 1;
    while (top > 0) {
        const uint32_t e = stack[--top];
        const int32_t cx = static_cast<int32_t>(e >> 16);
        const int32_t cy = static_cast<int32_t>((e >> 1) & 0x7fffu);
        const unsigned sides = (cells[cx * rows + cy] >> (4 * (e & 1u))) & 15u;
        for (int d = 0; d < 4; ++d) {
            if (((sides >> d) & 1u) == 0) {
                continue;
            }
            const int32_t nx = cx + kDirectionSteps[static_cast<std::size_t>(d)].x;
            const int32_t ny = cy + kDirectionSteps[static_cast<std::size_t>(d)].y;
            if (static_cast<uint32_t>(nx) >= static_cast<uint32_t>(columns) ||
                static_cast<uint32_t>(ny) >= static_cast<uint32_t>(rows)) {
                continue;
            }
            const int32_t j = nx * rows + ny;
            const unsigned back = 1u << ((d + 2) & 3);
            const unsigned cell = cells[j];
            const unsigned slot = (cell & back) != 0 ? 0u : ((cell >> 4) & back) != 0 ? 1u : 2u;
            if (slot == 2u || ((wet[j] >> slot) & 1u) != 0) {
                continue;
            }
            wet[j] = static_cast<uint8_t>(wet[j] | (1u << slot));
            ++count;
            stack[top++] = static_cast<uint32_t>(nx) << 16 | static_cast<uint32_t>(ny) << 1 | slot;
        }
    }
    return count;
}

}  // namespace aq::bench
