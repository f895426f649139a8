#include "play/tile_moves.hpp"

#include <algorithm>

#include "play/pipe_behaviour.hpp"

namespace aq {

void TileMoves::Turned(PipeBehaviour& tile) {
    history_.push_back(&tile);
    undone_.clear();
    ++turns_;
}

void TileMoves::Hinted(const PipeBehaviour& tile) {
    std::erase(history_, &tile);
    undone_.clear();
    hinted_ = true;
}

PipeBehaviour* TileMoves::Undo() {
    if (history_.empty()) {
        return nullptr;
    }
    PipeBehaviour* tile = history_.back();
    history_.pop_back();
    tile->RotatePipeBack();
    undone_.push_back(tile);
    return tile;
}

PipeBehaviour* TileMoves::Redo() {
    if (undone_.empty()) {
        return nullptr;
    }
    PipeBehaviour* tile = undone_.back();
    undone_.pop_back();
    tile->RotatePipe();
    history_.push_back(tile);
    return tile;
}

void TileMoves::Clear() {
    history_.clear();
    undone_.clear();
    turns_ = 0;
    hinted_ = false;
}

}  // namespace aq
