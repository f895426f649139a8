#include "puzzle/water_flood.hpp"

#include "puzzle/cell_flow.hpp"
#include "puzzle/ext_vectror2.hpp"
#include "puzzle/game_types.hpp"
#include "puzzle/grid.hpp"

namespace aq {
namespace {

// The number of bits in a four-bit value, without a library call where the target has no
// population-count instruction.
constexpr unsigned JointsOfSides(unsigned sides) {
    return (0x4332322132212110ull >> (4 * sides)) & 15u;
}
static_assert(JointsOfSides(0) == 0 && JointsOfSides(5) == 2 && JointsOfSides(14) == 3 &&
              JointsOfSides(15) == 4);

}  // namespace

const FloodResult& WaterFlood::Run(const FieldArr& field, Vector2 start) {
    result_.checkedPipes.clear();
    result_.endComplete = 0;
    result_.pipeHoles.clear();
    stack_.clear();
    wet_.assign(field.CellCount(), 0);

    const FieldArr::Indexer cells = field.indexer();
    // In a field of equally tall columns, the index step to the neighbour in each direction.
    const int32_t rows = cells.rows();
    const int32_t columns = cells.columns();
    const int32_t step[4] = {-1, rows, 1, -rows};
    const PipeBlock* const blocks = field.begin();
    uint32_t* const wet = wet_.data();

    // The head of one recursive step for the dry pipe `slot` of cell `index` at (x, y): wet it,
    // count its END cell and set up `frame` to follow its joints. False when the pipe leads
    // nowhere (it stands off the field).
    const auto enter = [&](int32_t index, int32_t x, int32_t y, int slot, Frame& frame) {
        wet[index] |= 1u << slot;
        const PipeBlock& holder = blocks[index];
        const Pipe& pipe = holder.pipesList[static_cast<std::size_t>(slot)];
        result_.checkedPipes.push_back(&pipe);
        const CellFlow& flow = holder.flow();
        if (flow.regular) {
            const unsigned sides = (flow.facing >> (4 * slot)) & 15u;
            // A regular cell has at most two pipes: the second is first only where the first
            // does not open.
            unsigned firstFacing = slot == 0 ? sides : sides & ~unsigned{flow.facing};
            int32_t first = index;
            uint16_t kind = kHome;
            if (flow.atX != x || flow.atY != y) {
                first = cells.Find(flow.atX, flow.atY);
                if (first < 0) {
                    return false;
                }
                x = flow.atX;
                y = flow.atY;
                firstFacing = 0;
                kind = kAway;
            }
            result_.endComplete += blocks[first].pipeType == GameTypes::PipeType::END ? 1 : 0;
            frame = {.pipe = &pipe,
                     .x = x,
                     .y = y,
                     .first = static_cast<uint32_t>(first),
                     .codes = static_cast<uint16_t>((flow.codes >> (8 * slot)) & 0xffu),
                     .remaining = static_cast<uint16_t>(JointsOfSides(sides)),
                     .back = 4,
                     .firstFacing = static_cast<uint16_t>(firstFacing),
                     .kind = kind,
                     .slot = static_cast<uint16_t>(slot)};
            return true;
        }
        const PipeFlow& links = flow.pipeFlows[static_cast<std::size_t>(slot)];
        const int32_t own = cells.Find(links.cellX, links.cellY);
        if (own < 0) {
            return false;
        }
        if (blocks[own].pipeType == GameTypes::PipeType::END) {
            result_.endComplete += 1;
        }
        frame = {.pipe = &pipe,
                 .x = 0,
                 .y = 0,
                 .first = static_cast<uint32_t>(index),
                 .codes = 0,
                 .remaining = links.links,
                 .back = 4,
                 .firstFacing = 0,
                 .kind = kLinks,
                 .slot = static_cast<uint16_t>(slot)};
        return true;
    };

    const int32_t sx = ExtVectror2::intX(start);
    const int32_t sy = ExtVectror2::intY(start);
    const int32_t startIndex = cells.Find(sx, sy);
    if (startIndex < 0 || blocks[startIndex].pipesList.empty()) {
        return result_;
    }
    // The frame being followed is kept in `current`, a local that stays in registers (the
    // lambda above is inlined; BM_Flood13x27 in bench/flood_bench.cpp measures it); the stack
    // holds the frames below it.
    Frame current;
    if (!enter(startIndex, sx, sy, 0, current)) {
        return result_;
    }
    for (;;) {
        if (current.remaining == 0) {
            if (stack_.empty()) {
                break;
            }
            current = stack_.back();
            stack_.pop_back();
            continue;
        }
        --current.remaining;
        int32_t nx = 0;
        int32_t ny = 0;
        int code = 0;  // the link's index in kDirections, -1 for any other direction
        int32_t index = -1;
        const PipeFlow* links = nullptr;  // kLinks: the pipe's links, the one taken last
        if (current.kind != kLinks) {
            code = static_cast<int>(current.codes & 3u);
            current.codes = static_cast<uint16_t>(current.codes >> 2);
            if (static_cast<uint32_t>(code) == current.back) {
                continue;
            }
            nx = current.x + kDirectionSteps[static_cast<std::size_t>(code)].x;
            ny = current.y + kDirectionSteps[static_cast<std::size_t>(code)].y;
            if (rows >= 0) {  // the neighbour's index follows from this cell's
                index = static_cast<uint32_t>(nx) < static_cast<uint32_t>(columns) &&
                                static_cast<uint32_t>(ny) < static_cast<uint32_t>(rows)
                            ? static_cast<int32_t>(current.first) + step[code]
                            : -1;
            } else {
                index = cells.Find(nx, ny);
            }
        } else {
            links = &blocks[current.first].flow().pipeFlows[current.slot];
            const std::size_t k = current.codes++;
            nx = links->toX[k];
            ny = links->toY[k];
            code = links->Code(k);
            index = cells.Find(nx, ny);
        }
        // The joint the water leaves by, for an open end or a direction that is no unit one.
        const auto joint = [&] {
            return links != nullptr ? current.pipe->jointDirection[static_cast<std::size_t>(
                                          links->Joint(current.codes - 1u))]
                                    : kDirections[static_cast<std::size_t>(code)];
        };

        int pipeIndex = -1;
        if (index >= 0) {
            // The receiving pipe, as PipeBlock::DefinePipe picks it: the first with an opening
            // facing back along the link.
            const PipeBlock& target = blocks[index];
            pipeIndex = code >= 0 ? target.flow().FirstFacing(code)
                                  : target.flow().FirstWithJoint(target.pipesList,
                                                                 OppositeKey(JointKey(joint())));
        }
        if (pipeIndex < 0) {
            result_.pipeHoles.push_back({current.pipe->position, joint()});
            continue;
        }
        if ((wet[index] & (1u << pipeIndex)) != 0) {
            continue;  // a wet pipe met again: the water stops there, no open end
        }
        // Descend: `current` goes on the stack and becomes the new pipe's frame. A frame with
        // no joint left would only be popped again, so it is dropped instead.
        const bool parentFirst = code >= 0 && ((current.firstFacing >> code) & 1u) != 0;
        const bool keepParent = current.remaining != 0;
        if (keepParent) {
            stack_.push_back(current);
        }
        if (!enter(index, nx, ny, pipeIndex, current)) {  // leaves `current` as it was
            if (keepParent) {
                stack_.pop_back();
            }
            continue;
        }
        // The joint back to the parent would find it again when the parent is the first pipe
        // of its cell facing this way: drop it when it comes first, else skip it when it comes.
        if (current.kind == kHome && parentFirst) {
            const unsigned back = static_cast<unsigned>((code + 2) & 3);
            if ((current.codes & 3u) == back) {
                current.codes = static_cast<uint16_t>(current.codes >> 2);
                --current.remaining;
            } else {
                current.back = static_cast<uint16_t>(back);
            }
        }
    }
    return result_;
}

FloodResult Flood(const FieldArr& field, Vector2 start) {
    WaterFlood flood;
    return flood.Run(field, start);
}

}  // namespace aq
