#include "puzzle/water_flood.hpp"

#include <algorithm>

#include "puzzle/cell_flow.hpp"
#include "puzzle/ext_vectror2.hpp"
#include "puzzle/game_types.hpp"
#include "puzzle/grid.hpp"

namespace aq {
namespace {

// The walk is the recursive definition run on a stack of steps: entering a pipe pushes one step
// per joint, the last joint first, and each step is taken when it is popped, so that the steps
// come off in exactly the order the recursion would take the joints. A pipe that is already wet
// when its step is taken is left alone, as the recursion returns at once there.
//
// A step is 64 bits:
//   bits 0-1    the joint: its code (a follow step) or its index in the pipe's list (a hole step)
//   bits 2-3    the wet pipe whose joint it is (a follow or hole step), or the pipe met (a visit)
//   bits 4-5    the kind
//   bits 6-47   a cell as its byte offset in the field (blocks are 64-byte aligned, so the low
//               bits are free), modulo 2^48: for a follow step the cell the joint leads into,
//               else the cell of the pipe. The common path needs no multiply to find a block.
//   bits 48-51  a follow step: bit c when kDirections[c] leads off the cell the joint leaves;
//               any other step: all set, so that one test sends it off the common path. A
//               follow step off the field below offset 0 has every bit from 48 up set.
//
// kFollow: water leaves a pipe of a plain cell (CellFlow) that stands in its own cell of a field
//          of equally tall columns; what it meets is found when the step is taken. Only such
//          pipes are followed on the common path, by their cells' routes alone.
// kVisit:  the pipe met, found when the step was pushed; it gets wet unless it already is.
// kHole:   an open end.
// kDone:   the bottom of the stack.
enum Kind : unsigned { kFollow = 0, kVisit = 1, kHole = 2, kDone = 3 };
constexpr unsigned kKindShift = 4;
constexpr uint64_t kKindMask = uint64_t{3} << kKindShift;
constexpr unsigned kBorderShift = 48;
constexpr uint64_t kOffsetMask = ((uint64_t{1} << kBorderShift) - 1) & ~uint64_t{63};
static_assert(sizeof(PipeBlock) % 64 == 0);
// The border bits are kept at a cell's offset / 64, which the common path has at hand.
constexpr std::size_t kBorderSpacing = sizeof(PipeBlock) / 64;

constexpr uint64_t OffsetOf(int32_t cell) {
    return static_cast<uint64_t>(static_cast<uint32_t>(cell)) * sizeof(PipeBlock);
}
// A visit, hole or done step.
constexpr uint64_t MakeStep(Kind kind, int32_t cell, unsigned pipe, unsigned joint) {
    return OffsetOf(cell) | uint64_t{15} << kBorderShift | uint64_t{kind} << kKindShift |
           pipe << 2 | joint;
}
constexpr Kind KindOf(uint64_t step) {
    return static_cast<Kind>((step & kKindMask) >> kKindShift);
}
constexpr int32_t CellOf(uint64_t offset) {
    return static_cast<int32_t>((offset & kOffsetMask) / sizeof(PipeBlock));
}
constexpr unsigned PipeOf(uint64_t step) {
    return static_cast<unsigned>(step >> 2) & 3u;
}
constexpr unsigned JointOf(uint64_t step) {
    return static_cast<unsigned>(step) & 3u;
}
// The change of byte offset along kDirections[code] in a field of `rows` equally tall columns.
constexpr uint64_t Along(unsigned code, int32_t rows) {
    const int64_t step =
        (code & 1u) != 0 ? int64_t{rows} * int64_t{sizeof(PipeBlock)} : -int64_t{sizeof(PipeBlock)};
    return static_cast<uint64_t>((code & 2u) != 0 ? -step : step);
}

// The cell (x, y) + kDirectionSteps[code], or -1 when it is missing; no overflow at the edges
// of int32.
int32_t Neighbour(const FieldArr::Indexer& cells, int32_t x, int32_t y, unsigned code) {
    const int64_t nx = int64_t{x} + kDirectionSteps[code].x;
    const int64_t ny = int64_t{y} + kDirectionSteps[code].y;
    if (nx != static_cast<int32_t>(nx) || ny != static_cast<int32_t>(ny)) {
        return -1;
    }
    return cells.Find(static_cast<int32_t>(nx), static_cast<int32_t>(ny));
}

}  // namespace

const FloodResult& WaterFlood::Run(const FieldArr& field, Vector2 start) {
    result_.checkedPipes.clear();
    result_.endComplete = 0;
    result_.pipeHoles.clear();
    wet_.assign(field.CellCount(), 0);
    cells_ = field.indexer();
    blocks_ = field.begin();

    const int32_t columns = cells_.columns();
    const int32_t rows = cells_.rows();
    if (rows >= 0 && (columns != borderColumns_ || rows != borderRows_)) {
        borders_.assign(field.CellCount() * kBorderSpacing, 0);
        places_.resize(field.CellCount());
        for (int32_t x = 0; x < columns; ++x) {
            for (int32_t y = 0; y < rows; ++y) {
                const auto index = static_cast<std::size_t>(x * rows + y);
                borders_[index * kBorderSpacing] =
                    static_cast<uint8_t>((y == 0 ? 1u : 0u) | (x == columns - 1 ? 2u : 0u) |
                                         (y == rows - 1 ? 4u : 0u) | (x == 0 ? 8u : 0u));
                places_[index] = CellFlow::Place(x, y);
            }
        }
        borderColumns_ = columns;
        borderRows_ = rows;
    }

    const int32_t startIndex = cells_.Find(ExtVectror2::intX(start), ExtVectror2::intY(start));
    if (startIndex < 0 || blocks_[startIndex].pipesList.empty()) {
        return result_;
    }
    if (stack_.size() < 64) {
        stack_.resize(64);
    }
    stack_[0] = MakeStep(kDone, 0, 0, 0);
    top_ = 1;
    Enter(startIndex, 0);

    // The common path, kept in registers: a follow step whose joint meets a dry pipe of a plain
    // cell in its own place. Everything else goes through Step().
    const char* const bytes = reinterpret_cast<const char*>(blocks_);
    uint32_t* const wet = wet_.data();
    const uint8_t* const borders = borders_.data();
    const uint64_t* const places = places_.data();
    const uint64_t along[4] = {Along(0, rows), Along(1, rows), Along(2, rows), Along(3, rows)};
    uint64_t* stack = stack_.data();
    std::size_t top = top_;
    std::size_t limit = stack_.size() - 2;  // room for the two steps a pipe may push
    int32_t ends = 0;
    // The step being taken, in three parts: the cell it leads into, the code of its joint, and
    // the rest (the pipe it leaves and the borders of its cell, or a kind other than kFollow).
    // Kept apart, the next cell's offset waits for nothing but the routes of this one.
    uint64_t offset = 0;
    unsigned code = 0;
    uint64_t from = 0;
    const auto pop = [&] {
        const uint64_t step = stack[--top];
        offset = step & kOffsetMask;
        code = JointOf(step);
        from = step & ~(kOffsetMask | 3u);
    };
    pop();
    for (;;) {
        // Every test of the common path is a branch the walk rarely leaves.
        bool common = ((from >> (kBorderShift + code)) & 1u) == 0;
        const PipeBlock* block = nullptr;
        const std::size_t index = offset / sizeof(PipeBlock);
        unsigned lane = 0;
        unsigned pipe = 0;
        if (common) [[likely]] {
            block = reinterpret_cast<const PipeBlock*>(bytes + offset);
            const CellFlow& flow = block->flow();
            lane = flow.Route(static_cast<int>(code));
            pipe = (lane >> CellFlow::kPipeShift) & 3u;
            common = (lane & (CellFlow::kMeets | CellFlow::kNotPlain)) == CellFlow::kMeets &&
                     flow.Place() == places[index] && ((wet[index] >> pipe) & 1u) == 0;
        }
        if (!common) [[unlikely]] {
            top_ = top;
            const bool more = Step(offset | from | code);
            stack = stack_.data();
            top = top_;
            limit = stack_.size() - 2;
            if (!more) {
                break;
            }
            pop();
            continue;
        }
        wet[index] |= 1u << pipe;
        result_.checkedPipes.push_back(&block->pipesList[pipe]);
        ends += block->pipeType == GameTypes::PipeType::END ? 1 : 0;
        if (top > limit) [[unlikely]] {
            top_ = top;
            Grow();
            stack = stack_.data();
            limit = stack_.size() - 2;
        }
        // The pipe's other joints: the first is taken next, the rest are pushed, last first.
        // Both slots are written whatever their count, so that no branch depends on it.
        const uint64_t flags = uint64_t{borders[offset / 64]} << kBorderShift | pipe << 2;
        const unsigned onward = (lane >> CellFlow::kOnwardShift) & 3u;
        const unsigned codes = lane >> CellFlow::kCodesShift;
        const unsigned last = (codes >> 2) & 3u;
        const unsigned second = (codes >> 4) & 3u;
        stack[top] = (offset + along[last]) | flags | last;
        stack[top + 1] = (offset + along[second]) | flags | second;
        if (onward == 0) {
            pop();
            continue;
        }
        top += onward - 1;
        // The next cell's offset is the walk's critical path: picked by selects on the bits of
        // its code rather than by a load.
        const unsigned first = codes & 3u;
        const uint64_t even = (first & 1u) != 0 ? offset + along[1] : offset + along[0];
        const uint64_t odd = (first & 1u) != 0 ? offset + along[3] : offset + along[2];
        offset = (first & 2u) != 0 ? odd : even;
        code = first;
        from = flags;
    }
    result_.endComplete += ends;
    return result_;
}

bool WaterFlood::Step(uint64_t step) {
    const unsigned pipe = PipeOf(step);
    const unsigned joint = JointOf(step);
    // A follow step holds the cell its joint leads into; its pipe is in the cell before.
    const Kind kind = KindOf(step);
    const int32_t cell =
        kind == kFollow ? CellOf(step - Along(joint, cells_.rows())) : CellOf(step);
    const auto hole = [&](Vector2 direction) {
        result_.pipeHoles.push_back({blocks_[cell].pipesList[pipe].position, direction});
    };
    switch (kind) {
        case kDone:
            return false;
        case kHole:
            hole(blocks_[cell].pipesList[pipe].jointDirection[joint]);
            return true;
        case kVisit:
            if (((wet_[static_cast<std::size_t>(cell)] >> pipe) & 1u) == 0) {
                Enter(cell, pipe);
            }
            return true;
        case kFollow:
            break;
    }
    if (((step >> (kBorderShift + joint)) & 1u) != 0) {
        hole(kDirections[joint]);
        return true;
    }
    const int32_t index = CellOf(step);
    const int met = blocks_[index].flow().FirstFacing(static_cast<int>(joint));
    if (met < 0) {
        hole(kDirections[joint]);
    } else if (((wet_[static_cast<std::size_t>(index)] >> met) & 1u) == 0) {
        Enter(index, static_cast<unsigned>(met));
    }
    return true;
}

// Wets pipe `pipe` of cell `index` and pushes a step for each of its joints, the last first.
void WaterFlood::Enter(int32_t index, unsigned pipe) {
    wet_[static_cast<std::size_t>(index)] |= 1u << pipe;
    const PipeBlock& holder = blocks_[index];
    const Pipe& wetPipe = holder.pipesList[pipe];
    result_.checkedPipes.push_back(&wetPipe);
    if (stack_.size() - top_ < Pipe::kMaxJoints) {
        Grow();
    }
    const CellFlow& flow = holder.flow();
    const auto count = [&](int32_t own) {
        if (blocks_[own].pipeType == GameTypes::PipeType::END) {
            result_.endComplete += 1;
        }
    };
    if (flow.regular) {
        // Every pipe of the cell stands on (atX, atY), the cell whose shape it counts.
        const int32_t own = cells_.Find(flow.atX, flow.atY);
        if (own < 0) {
            return;  // it stands off the field: wet, but it leads nowhere
        }
        count(own);
        const JointList& joints = wetPipe.jointDirection;
        const unsigned codes = joints.codes();
        const unsigned n = static_cast<unsigned>(joints.size());
        if (own == index && cells_.rows() >= 0 && (flow.routes & CellFlow::kNotPlain) == 0) {
            const uint64_t flags =
                uint64_t{borders_[static_cast<std::size_t>(index) * kBorderSpacing]}
                    << kBorderShift |
                pipe << 2;
            for (unsigned k = n; k-- > 0;) {
                const unsigned code = (codes >> (2 * k)) & 3u;
                Push((OffsetOf(index) + Along(code, cells_.rows())) | flags | code);
            }
            return;
        }
        for (unsigned k = n; k-- > 0;) {
            const unsigned code = (codes >> (2 * k)) & 3u;
            const int32_t target = Neighbour(cells_, flow.atX, flow.atY, code);
            const int met =
                target >= 0 ? blocks_[target].flow().FirstFacing(static_cast<int>(code)) : -1;
            Push(met >= 0 ? MakeStep(kVisit, target, static_cast<unsigned>(met), 0)
                          : MakeStep(kHole, index, pipe, k));
        }
        return;
    }
    const PipeFlow& links = flow.pipeFlows[pipe];
    const int32_t own = cells_.Find(links.cellX, links.cellY);
    if (own < 0) {
        return;
    }
    count(own);
    for (std::size_t k = links.links; k-- > 0;) {
        const int32_t target = cells_.Find(links.toX[k], links.toY[k]);
        const unsigned joint = static_cast<unsigned>(links.Joint(k));
        int met = -1;
        if (target >= 0) {
            const PipeBlock& receiver = blocks_[target];
            const int code = links.Code(k);
            met = code >= 0 ? receiver.flow().FirstFacing(code)
                            : receiver.flow().FirstWithJoint(
                                  receiver.pipesList,
                                  OppositeKey(JointKey(wetPipe.jointDirection[joint])));
        }
        Push(met >= 0 ? MakeStep(kVisit, target, static_cast<unsigned>(met), 0)
                      : MakeStep(kHole, index, pipe, joint));
    }
}

void WaterFlood::Push(uint64_t step) {
    stack_[top_++] = step;
}

// Doubles the stack; top_ must be current.
void WaterFlood::Grow() {
    stack_.resize(std::max<std::size_t>(64, stack_.size() * 2));
}

FloodResult Flood(const FieldArr& field, Vector2 start) {
    WaterFlood flood;
    return flood.Run(field, start);
}

}  // namespace aq
