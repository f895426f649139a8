#include "puzzle/water_flood.hpp"

#include "puzzle/ext_vectror2.hpp"
#include "puzzle/game_types.hpp"
#include "puzzle/grid.hpp"

namespace aq {
Vector2 WaterFlood::DirectionOfCode(int code) {
    return kDirections[static_cast<std::size_t>(code)];
}

bool WaterFlood::FrameByRules(const FieldArr& field, const Pipe& pipe, Frame& frame) {
    const PipeBlock* cell =
        field.Find(ExtVectror2::intX(pipe.position), ExtVectror2::intY(pipe.position));
    if (cell == nullptr) {
        return false;
    }
    const Pipe::ConnectionMap connections = pipe.ConnectionCoordinates();
    frame = {.pipe = &pipe,
             .x = 0,
             .y = 0,
             .codes = 0,
             .first = static_cast<uint32_t>(links_.size()),
             .remaining = static_cast<uint16_t>(connections.Count()),
             .byCodes = 0,
             .back = 4,
             .firstFacing = 0};
    for (const Connection& c : connections) {
        links_.push_back({ExtVectror2::intX(c.cell), ExtVectror2::intY(c.cell), c.direction});
    }
    if (cell->pipeType == GameTypes::PipeType::END) {
        result_.endComplete += 1;
    }
    return true;
}

const FloodResult& WaterFlood::Run(const FieldArr& field, Vector2 start) {
    result_.checkedPipes.clear();
    result_.endComplete = 0;
    result_.pipeHoles.clear();
    stack_.clear();
    links_.clear();
    wet_.assign(field.CellCount(), 0);

    const FieldArr::Indexer cells = field.indexer();
    // In a field of equally tall columns, the index step to the neighbour in each direction.
    const int32_t rows = cells.rows();
    const int32_t columns = cells.columns();
    const int32_t step[4] = {-1, rows, 1, -rows};
    const PipeBlock* const blocks = field.begin();
    uint32_t* const wet = wet_.data();

    // The head of one recursive step for the dry pipe `pipeIndex` of cell `index` at (x, y):
    // wet it, count its END cell and set up `frame` to follow its joints. False when the pipe
    // leads nowhere.
    const auto enter = [&](int32_t index, int32_t x, int32_t y, int pipeIndex, Frame& frame) {
        wet[index] |= 1u << pipeIndex;
        const PipeBlock& holder = blocks[index];
        const Pipe& pipe = holder.pipesList[static_cast<std::size_t>(pipeIndex)];
        result_.checkedPipes.push_back(&pipe);
        const JointList& joints = pipe.jointDirection;
        if (joints.unitJoints() && pipe.position.x == static_cast<float>(x) &&
            pipe.position.y == static_cast<float>(y)) {
            unsigned firstFacing = joints.mask();
            for (int k = 0; k < pipeIndex && firstFacing != 0; ++k) {
                const JointList& earlier =
                    holder.pipesList[static_cast<std::size_t>(k)].jointDirection;
                firstFacing &= earlier.unitJoints() ? ~unsigned{earlier.mask()} : 0u;
            }
            frame = {.pipe = &pipe,
                     .x = x,
                     .y = y,
                     .codes = joints.codes(),
                     .first = static_cast<uint32_t>(index),
                     .remaining = static_cast<uint16_t>(joints.size()),
                     .byCodes = 1,
                     .back = 4,
                     .firstFacing = static_cast<uint16_t>(firstFacing)};
            if (holder.pipeType == GameTypes::PipeType::END) {
                result_.endComplete += 1;
            }
            return true;
        }
        return FrameByRules(field, pipe, frame);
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
        int code = 0;  // the joint's index in kDirections, -1 for any other vector
        int32_t index = -1;
        if (current.byCodes != 0) {
            code = static_cast<int>(current.codes & 3u);
            current.codes >>= 2;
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
            const Link& link = links_[current.first++];
            nx = link.x;
            ny = link.y;
            code = UnitDirectionIndex(link.direction);
            index = cells.Find(nx, ny);
        }

        int pipeIndex = -1;
        if (index >= 0) {
            // The receiving pipe, as PipeBlock::DefinePipe picks it: the first with an opening
            // facing back along the joint. For unit joints the joint bits answer that.
            const PipeBlock::PipeList& pipes = blocks[index].pipesList;
            // The mask bit of the opposite direction; none for a joint that is no unit vector.
            const unsigned facing = code >= 0 ? 1u << ((code + 2) & 3) : 0u;
            for (std::size_t k = 0; k < pipes.size(); ++k) {
                const JointList& joints = pipes[k].jointDirection;
                if (joints.unitJoints()
                        ? (joints.mask() & facing) != 0
                        : joints.Contains(-JointOf(current.byCodes, current.first, code))) {
                    pipeIndex = static_cast<int>(k);
                    break;
                }
            }
        }
        if (pipeIndex < 0) {
            result_.pipeHoles.push_back(
                {current.pipe->position, JointOf(current.byCodes, current.first, code)});
            continue;
        }
        if ((wet[index] & (1u << pipeIndex)) != 0) {
            continue;  // a wet pipe met again: the water stops there, no open end
        }
        // Descend: `current` goes on the stack and becomes the new pipe's frame. A frame with
        // no joint left would only be popped again, so it is dropped instead.
        // (A frame followed by codes always has a code from 0 to 3 here.)
        const bool parentByCodes = current.byCodes != 0;
        const bool parentFirst = parentByCodes && ((current.firstFacing >> code) & 1u) != 0;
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
        if (current.byCodes != 0 && parentByCodes && parentFirst) {
            const unsigned back = static_cast<unsigned>((code + 2) & 3);
            if ((current.codes & 3u) == back) {
                current.codes >>= 2;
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
