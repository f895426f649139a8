#include "play/tile_moves.hpp"

#include <algorithm>

#include "play/pipe_behaviour.hpp"

namespace aq {

void TileMoves::Turned(PipeBehaviour& tile) {
    history_.push_back(&tile);
    ++turns_;
}

void TileMoves::Hinted(const PipeBehaviour& tile) {
    std::erase(history_, &tile);
}

PipeBehaviour* TileMoves::Undo() {
    if (history_.empty()) {
        return nullptr;
    }
    PipeBehaviour* tile = history_.back();
    history_.pop_back();
    tile->RotatePipeBack();
    return tile;
}

void TileMoves::Clear() {
    history_.clear();
    turns_ = 0;
}

}  // namespace aq
