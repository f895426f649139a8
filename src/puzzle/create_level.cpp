#include "puzzle/create_level.hpp"

#include <stdexcept>
#include <string>

#include "puzzle/ext_vectror2.hpp"
#include "puzzle/grid.hpp"
#include "puzzle/pipe.hpp"

namespace aq {

FieldArr CreateLevel::fieldArr;

CreateLevel::CreateLevel(RandomSource& random) : random_(&random) {}

void CreateLevel::CreateLevelField(int32_t w, int32_t h) {
    if (w < 1 || h < 1) {
        throw std::invalid_argument("a field needs at least one column and one row, got " +
                                    std::to_string(w) + " x " + std::to_string(h));
    }
    ClearLevel();
    fieldWidth = w;
    fieldHeight = h;
    FillEmptyNet();
    const int32_t k = random_->Range(0, static_cast<int32_t>(freeArr.size()));
    startPos = freeArr[static_cast<std::size_t>(k)];
    freeArr.erase(freeArr.begin() + k);
    const CarvedRoad road = CreatePipes(startPos, GameTypes::BlockType::NULL_, 2);
    FillLevelField(road);
}

void CreateLevel::ClearLevel() {
    fieldArr.Clear();
    freeArr = {};
    blockedArr = {};
}

void CreateLevel::FillEmptyNet() {
    fieldArr.Clear();
    const std::size_t cells = static_cast<std::size_t>(fieldWidth) * fieldHeight;
    fieldArr.Reserve(cells);
    const std::size_t nodes = static_cast<std::size_t>((fieldWidth + 1) / 2) *
                              static_cast<std::size_t>((fieldHeight + 1) / 2);
    freeArr.reserve(nodes);
    blockedArr.reserve(cells - nodes);
    for (int32_t x = 0; x < fieldWidth; ++x) {
        fieldArr.AddColumn(x);
        for (int32_t y = 0; y < fieldHeight; ++y) {
            const Vector2 cell{static_cast<float>(x), static_cast<float>(y)};
            if (IsNodeCell(x, y)) {
                freeArr.push_back(cell);
                fieldArr.Add(x, y, cell, GameTypes::BlockType::EMPTY);
            } else {
                blockedArr.push_back(cell);
                fieldArr.Add(x, y, cell, GameTypes::BlockType::BLOCKED);
            }
        }
    }
}

void CreateLevel::FillLevelField(const CarvedRoad& road) {
    for (const CarvedRoad::Branch branch : road) {
        for (std::size_t j = 0; j < branch.size(); ++j) {
            const Vector2 p = branch[j];
            PipeBlock* found = fieldArr.Find(ExtVectror2::intX(p), ExtVectror2::intY(p));
            if (found == nullptr) {
                throw std::logic_error("the road leaves the field");
            }
            PipeBlock& block = *found;
            if (j == 0 && !block.pipesList.empty()) {
                // The branch grows out of a cell of an earlier one: its path pipe gains a joint.
                if (block.pipesList.size() == 1 && branch.size() >= 2 &&
                    block.pipesList[0].GetJointsCount() >= 2) {
                    block.AddJoint(0, ExtVectror2::Direction(p, branch[1]));
                }
                continue;
            }
            // A pipe that gets no joint is not added.
            Pipe pipe;
            if (j >= 1) {
                pipe.AddJoint(ExtVectror2::Direction(p, branch[j - 1]));
            }
            if (j + 1 < branch.size()) {
                pipe.AddJoint(ExtVectror2::Direction(p, branch[j + 1]));
            }
            if (pipe.GetJointsCount() >= 1) {
                pipe.position = p;
                block.AddPipe(pipe);
            }
        }
    }
}

CarvedRoad CreateLevel::CreatePipes(Vector2 startPosition, GameTypes::BlockType /*type*/,
                                    int32_t step) {
    GameField gameField = FillEmptyGameField(fieldWidth, fieldHeight);
    const float stepLength = static_cast<float>(step);

    CarvedRoad road;
    road.Reserve(static_cast<std::size_t>(fieldWidth) * fieldHeight + 16);
    road.AddBranch(startPosition);
    std::vector<Vector2> openStack;
    openStack.reserve(static_cast<std::size_t>(fieldWidth) * fieldHeight);
    pipesListToCheck.reserve(pipesListToCheck.size() +
                             static_cast<std::size_t>(fieldWidth) * fieldHeight);
    openStack.push_back(startPosition);
    pipesListToCheck.push_back(startPosition);
    Vector2Int at{ExtVectror2::intX(startPosition), ExtVectror2::intY(startPosition)};
    Block* start = BlockUnerPoint(at.x, at.y, gameField);
    if (start == nullptr) {
        throw std::invalid_argument("the start cell lies outside the field");
    }
    start->pipes = 1;
    start->end = true;

    // The walk state; `at` is the current cell as integers.
    Vector2 current = startPosition;
    Vector2 remembered = Vector2::zero();
    std::size_t branchIndex = 0;
    bool newBranch = true;

    for (;;) {
        Block& currentBlock = gameField.at(at.x, at.y);
        const DirectionList candidates = currentBlock.pipes != 0
                                             ? SideAt(at, remembered, gameField, step)
                                             : SideTwoStepsAt(at, remembered, gameField, step);
        if (!candidates.empty()) {
            if (road.BranchCount() <= branchIndex) {
                road.AddBranch(current);
                newBranch = true;
            }
            const int32_t k = random_->Range(0, static_cast<int32_t>(candidates.size()));
            const Vector2 d = candidates[static_cast<std::size_t>(k)];
            const Vector2 connector = current + d;
            const Vector2 node = current + d * stepLength;
            pipesListToCheck.push_back(connector);
            pipesListToCheck.push_back(node);
            road.Append(branchIndex, connector);
            road.Append(branchIndex, node);
            openStack.push_back(node);
            const Vector2Int unit{static_cast<int32_t>(d.x), static_cast<int32_t>(d.y)};
            gameField.at(at.x + unit.x, at.y + unit.y).pipes += 1;
            currentBlock.pipes += 1;
            remembered = d;
            current = node;
            at = {at.x + unit.x * step, at.y + unit.y * step};
            continue;
        }
        // A dead end.
        if (newBranch) {
            ends += 1;
            currentBlock.pipes += 1;
            branchIndex += 1;
        }
        const Vector2 popped = openStack.back();
        openStack.pop_back();
        currentBlock.end = true;  // the popped cell is the current one
        if (openStack.empty()) {
            return road;
        }
        remembered = ExtVectror2::Direction(popped, openStack.back());
        current = openStack.back();
        at = {ExtVectror2::intX(current), ExtVectror2::intY(current)};
        newBranch = false;
    }
}

CreateLevel::DirectionList CreateLevel::Side(Vector2 currentPosition, Vector2 fromDirection,
                                             const GameField& gameField, int32_t step) const {
    return SideAt({ExtVectror2::intX(currentPosition), ExtVectror2::intY(currentPosition)},
                  fromDirection, gameField, step);
}

CreateLevel::DirectionList CreateLevel::SideTwoSteps(Vector2 currentPosition, Vector2 fromDirection,
                                                     const GameField& gameField,
                                                     int32_t step) const {
    return SideTwoStepsAt({ExtVectror2::intX(currentPosition), ExtVectror2::intY(currentPosition)},
                          fromDirection, gameField, step);
}

bool CreateLevel::SideSecondStepCheck(Vector2 currentPos, Vector2 /*fromDirection*/,
                                      Vector2 SideVector, const GameField& gameField,
                                      int32_t Step) const {
    const Vector2 p = currentPos + SideVector * static_cast<float>(Step);
    return CrossingAt({ExtVectror2::intX(p), ExtVectror2::intY(p)}, SideVector, gameField, Step);
}

// The candidate lists never hold the way back, -fromDirection; building them without it is
// the same as removing it afterwards.
CreateLevel::DirectionList CreateLevel::SideAt(Vector2Int c, Vector2 fromDirection,
                                               const GameField& gameField, int32_t step) const {
    DirectionList list;
    const Block* block = BlockUnerPoint(c.x, c.y, gameField);
    if (block == nullptr || block->pipes > 1) {
        return list;
    }
    const int back = UnitDirectionIndex(-fromDirection);
    for (int i = 0; i < 4; ++i) {
        const Block* target = BlockUnerPoint(c.x + kDirectionSteps[i].x * step,
                                             c.y + kDirectionSteps[i].y * step, gameField);
        if (i != back && target != nullptr && target->pipes == 0) {
            list.push_back(kDirections[i]);
        }
    }
    return list;
}

CreateLevel::DirectionList CreateLevel::SideTwoStepsAt(Vector2Int c, Vector2 fromDirection,
                                                       const GameField& gameField,
                                                       int32_t step) const {
    DirectionList list;
    const int back = UnitDirectionIndex(-fromDirection);
    for (int i = 0; i < 4; ++i) {
        const Vector2Int t{c.x + kDirectionSteps[i].x * step, c.y + kDirectionSteps[i].y * step};
        const Block* target = BlockUnerPoint(t.x, t.y, gameField);
        if (i != back && target != nullptr && target->pipes <= 1 &&
            (target->pipes == 0 || CrossingAt(t, kDirections[i], gameField, step))) {
            list.push_back(kDirections[i]);
        }
    }
    return list;
}

// The crossing check for the cell p reached along `side`.
bool CreateLevel::CrossingAt(Vector2Int p, Vector2 side, const GameField& gameField,
                             int32_t step) const {
    const Block* crossed = BlockUnerPoint(p.x, p.y, gameField);
    if (crossed == nullptr || crossed->end) {
        return false;
    }
    return SideAt(p, side, gameField, step).size() == 1;
}

GameField CreateLevel::FillEmptyGameField(int32_t width, int32_t height) const {
    return GameField(width, height);
}

}  // namespace aq
