#pragma once
// The level generator: builds the field of one level, carves its solution network from a
// randomly drawn start cell and puts the network's pipes into the cells.
//
// Every choice is a draw from the given source (the engine's seeded generator in the game), so
// the seed and the field size fix the whole level. One object serves one level.

#include <cstdint>
#include <vector>

#include "platform/base/math.hpp"
#include "platform/base/random.hpp"
#include "puzzle/block.hpp"
#include "puzzle/carved_road.hpp"
#include "puzzle/field_arr.hpp"
#include "puzzle/game_field.hpp"
#include "puzzle/game_types.hpp"
#include "puzzle/small_list.hpp"

namespace aq {

class CreateLevel {
  public:
    using DirectionList = SmallList<Vector2, 4>;

    explicit CreateLevel(RandomSource& random = EngineRandom());

    int32_t levelNumber = 0;
    int32_t fieldWidth = 0;
    int32_t fieldHeight = 0;
    int32_t yFieldPosition = -50;
    // The field of the current level, shared by the tiles and the water check; replaced by
    // every CreateLevelField.
    static FieldArr fieldArr;
    std::vector<Vector2> freeArr;           // node cells in creation order, less the start cell
    std::vector<Vector2> blockedArr;        // connector cells in creation order
    Vector2 startPos;                       // the water source
    std::vector<Vector2> pipesListToCheck;  // the hint order
    int32_t ends = 1;                       // END-shaped cells of the network, start included

    // Builds the field of w columns and h rows. Both must be at least 1
    // (std::invalid_argument otherwise). Throws whatever the draw source throws.
    void CreateLevelField(int32_t w, int32_t h);
    // Empties fieldArr, freeArr and blockedArr; pipesListToCheck and ends are kept.
    void ClearLevel();
    // Creates the PipeBlock of every cell, column by column.
    void FillEmptyNet();
    // Puts the pipes of the carved road into the cells.
    void FillLevelField(const CarvedRoad& road);

    // Carves the network from startPosition; `type` is unused, `step` is the move length (2).
    CarvedRoad CreatePipes(Vector2 startPosition, GameTypes::BlockType type, int32_t step);
    // Candidate moves from a cell that already has a use.
    DirectionList Side(Vector2 currentPosition, Vector2 fromDirection, const GameField& gameField,
                       int32_t step) const;
    // Candidate moves from a freshly reached cell, crossings included.
    DirectionList SideTwoSteps(Vector2 currentPosition, Vector2 fromDirection,
                               const GameField& gameField, int32_t step) const;
    // Whether the cell Step cells from currentPos along SideVector may be crossed.
    bool SideSecondStepCheck(Vector2 currentPos, Vector2 fromDirection, Vector2 SideVector,
                             const GameField& gameField, int32_t Step) const;
    // The scratch cell [x, y], or null outside the grid.
    static Block* BlockUnerPoint(int32_t x, int32_t y, GameField& gameField) {
        return gameField.Contains(x, y) ? &gameField.at(x, y) : nullptr;
    }
    static const Block* BlockUnerPoint(int32_t x, int32_t y, const GameField& gameField) {
        return gameField.Contains(x, y) ? &gameField.at(x, y) : nullptr;
    }
    GameField FillEmptyGameField(int32_t width, int32_t height) const;

  private:
    // The named operations above on integer cells, which the walk keeps.
    DirectionList SideAt(Vector2Int c, Vector2 fromDirection, const GameField& gameField,
                         int32_t step) const;
    DirectionList SideTwoStepsAt(Vector2Int c, Vector2 fromDirection, const GameField& gameField,
                                 int32_t step) const;
    bool CrossingAt(Vector2Int p, Vector2 side, const GameField& gameField, int32_t step) const;

    RandomSource* random_;
};

}  // namespace aq
