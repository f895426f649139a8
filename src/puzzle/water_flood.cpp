#include "puzzle/water_flood.hpp"

#include <algorithm>

#include "puzzle/ext_vectror2.hpp"
#include "puzzle/game_types.hpp"

namespace aq {

const FloodResult& WaterFlood::Run(const FieldArr& field, Vector2 start) {
    result_.checkedPipes.clear();
    result_.endComplete = 0;
    result_.pipeHoles.clear();
    wet_.assign(field.CellCount() * PipeBlock::kMaxPipes, 0);
    stack_.clear();

    const PipeBlock* startBlock = field.Find(ExtVectror2::intX(start), ExtVectror2::intY(start));
    if (startBlock == nullptr || startBlock->pipesList.empty()) {
        return result_;
    }
    Enter(field, *startBlock, startBlock->pipesList[0]);

    while (!stack_.empty()) {
        Frame& frame = stack_.back();
        if (frame.next == frame.connections.Count()) {
            stack_.pop_back();
            continue;
        }
        const Connection& c = frame.connections[frame.next++];
        const Pipe& from = *frame.pipe;  // in the field, so safe when Enter grows the stack
        const PipeBlock* neighbour =
            field.Find(ExtVectror2::intX(c.cell), ExtVectror2::intY(c.cell));
        const Pipe* next = neighbour != nullptr ? neighbour->DefinePipe(c.direction) : nullptr;
        if (next != nullptr) {
            Enter(field, *neighbour, *next);
        } else {
            result_.pipeHoles.push_back({from.position, c.direction});
        }
    }
    return result_;
}

// The head of one recursive step: mark the pipe wet, count an END cell and queue its joints.
void WaterFlood::Enter(const FieldArr& field, const PipeBlock& holder, const Pipe& pipe) {
    const std::size_t slot = field.IndexOf(holder) * PipeBlock::kMaxPipes +
                             static_cast<std::size_t>(&pipe - holder.pipesList.data());
    if (wet_[slot] != 0) {
        return;  // met again: the water stops here, no open end
    }
    wet_[slot] = 1;
    result_.checkedPipes.push_back(&pipe);

    // The pipe's own position decides where it is, as in the cell model.
    const PipeBlock* cell =
        field.Find(ExtVectror2::intX(pipe.position), ExtVectror2::intY(pipe.position));
    if (cell == nullptr) {
        return;
    }
    Frame frame{&pipe, pipe.ConnectionCoordinates(), 0};
    if (cell->pipeType == GameTypes::PipeType::END) {
        result_.endComplete += 1;
    }
    stack_.push_back(frame);
}

FloodResult Flood(const FieldArr& field, Vector2 start) {
    WaterFlood flood;
    return flood.Run(field, start);
}

}  // namespace aq
