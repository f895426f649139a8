#pragma once
// The player's turns since the level started: each turned tile in order, for undo, and how many
// turns were made, for the completion window. Undo turns the last turned tile back and never
// lowers the count; redo turns again what undo took back, as many steps as were undone, until a
// new turn or a hint; a hint's turn is not the player's and cannot be undone, and the turns made
// on a tile before a hint set it right are dropped with it.

#include <vector>

namespace aq {

class PipeBehaviour;

class TileMoves {
  public:
    // A tap turned the tile.
    void Turned(PipeBehaviour& tile);
    // A hint turned the tile into place.
    void Hinted(const PipeBehaviour& tile);
    // Turns the last turned tile back (model at once, picture tweened); null when no turn is
    // left to undo.
    PipeBehaviour* Undo();
    // Turns the last tile undone forward again (no new turn counted); null when nothing undone
    // is left to redo.
    PipeBehaviour* Redo();
    // A new level: nothing to undo, no turns made.
    void Clear();

    int turns() const { return turns_; }
    bool canUndo() const { return !history_.empty(); }
    bool canRedo() const { return !undone_.empty(); }
    // Whether a hint turned a tile since the level started.
    bool hinted() const { return hinted_; }

  private:
    std::vector<PipeBehaviour*> history_;
    std::vector<PipeBehaviour*> undone_;
    int turns_ = 0;
    bool hinted_ = false;
};

}  // namespace aq
