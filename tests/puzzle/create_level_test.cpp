#include "puzzle/create_level.hpp"

#include <gtest/gtest.h>

#include <map>
#include <utility>

#include "puzzle_fixture.hpp"

namespace aq {
namespace {

using namespace fixture;
using PT = GameTypes::PipeType;
using Cells = std::vector<Vector2>;

// Expected contents of every cell of a field, by (x, y); cells not listed hold no pipe.
using Expected = std::map<std::pair<int, int>, std::vector<Joints>>;

void ExpectField(int w, int h, const Expected& expected) {
    const FieldArr& field = CreateLevel::fieldArr;
    ASSERT_EQ(field.Count(), w);
    for (int x = 0; x < w; ++x) {
        ASSERT_EQ(field[x].Count(), h);
        for (int y = 0; y < h; ++y) {
            const PipeBlock& block = field[x][y];
            EXPECT_EQ(block.position, Cell(x, y));
            EXPECT_EQ(block.blockType, x % 2 == 0 && y % 2 == 0 ? GameTypes::BlockType::EMPTY
                                                                : GameTypes::BlockType::BLOCKED);
            EXPECT_EQ(block.pipeType, PT::LINE) << "shapes are decided by the tiles";
            const auto it = expected.find({x, y});
            EXPECT_EQ(PipesOf(block), it == expected.end() ? std::vector<Joints>{} : it->second)
                << "cell (" << x << ", " << y << ")";
            for (const Pipe& pipe : block.pipesList) {
                EXPECT_EQ(pipe.position, Cell(x, y));
            }
        }
    }
}

std::vector<Cells> Branches(const CarvedRoad& road) {
    std::vector<Cells> out;
    for (const CarvedRoad::Branch branch : road) {
        out.emplace_back(branch.begin(), branch.end());
    }
    return out;
}

TEST(CreateLevelTest, ConstructorDefaults) {
    ScriptedRandom draws({});
    const CreateLevel level(draws);
    EXPECT_EQ(level.levelNumber, 0);
    EXPECT_EQ(level.fieldWidth, 0);
    EXPECT_EQ(level.fieldHeight, 0);
    EXPECT_EQ(level.yFieldPosition, -50);
    EXPECT_EQ(level.ends, 1);
    EXPECT_TRUE(level.freeArr.empty() && level.blockedArr.empty() &&
                level.pipesListToCheck.empty());
}

TEST(CreateLevelTest, ThreeByThreeFieldListsNodeAndConnectorCells) {
    ScriptedRandom draws({2, 0, 0, 0});
    CreateLevel level(draws);
    level.CreateLevelField(3, 3);
    EXPECT_EQ(level.startPos, Cell(2, 0));
    EXPECT_EQ(level.freeArr, (Cells{Cell(0, 0), Cell(0, 2), Cell(2, 2)}));
    EXPECT_EQ(level.blockedArr,
              (Cells{Cell(0, 1), Cell(1, 0), Cell(1, 1), Cell(1, 2), Cell(2, 1)}));
    EXPECT_EQ(draws.remaining(), 0u);
}

TEST(CreateLevelTest, NodeCellCountOfOddFields) {
    for (const auto& [w, h] : {std::pair{3, 5}, {5, 5}, {13, 27}, {7, 41}}) {
        CreateLevel level(EngineRandom());
        EngineRandom().InitState(9);
        level.CreateLevelField(w, h);
        const std::size_t nodes = static_cast<std::size_t>((w + 1) / 2) * ((h + 1) / 2);
        EXPECT_EQ(level.freeArr.size() + 1, nodes) << w << " x " << h;
        EXPECT_EQ(level.blockedArr.size(), static_cast<std::size_t>(w * h) - nodes);
    }
}

TEST(CreateLevelTest, WorkedExampleThreeByThree) {
    ScriptedRandom draws({0, 0, 0, 0});
    CreateLevel level(draws);
    level.CreateLevelField(3, 3);
    EXPECT_EQ(draws.remaining(), 0u);
    EXPECT_EQ(level.startPos, Cell(0, 0));
    EXPECT_EQ(level.ends, 2);
    EXPECT_EQ(level.pipesListToCheck, (Cells{Cell(0, 0), Cell(1, 0), Cell(2, 0), Cell(2, 1),
                                             Cell(2, 2), Cell(1, 2), Cell(0, 2)}));
    ASSERT_NO_FATAL_FAILURE(ExpectField(3, 3,
                                        {{{0, 0}, {{R}}},
                                         {{1, 0}, {{L, R}}},
                                         {{2, 0}, {{L, U}}},
                                         {{2, 1}, {{D, U}}},
                                         {{2, 2}, {{D, L}}},
                                         {{1, 2}, {{R, L}}},
                                         {{0, 2}, {{R}}}}));
    const PT shapes[3][3] = {{PT::END, PT::EMPTY, PT::END},
                             {PT::LINE, PT::EMPTY, PT::LINE},
                             {PT::ROUND, PT::LINE, PT::ROUND}};
    for (int x = 0; x < 3; ++x) {
        for (int y = 0; y < 3; ++y) {
            PipeBlock& block = CreateLevel::fieldArr[x][y];
            block.DefinePipeType();
            EXPECT_EQ(block.pipeType, shapes[x][y]) << x << ", " << y;
        }
    }
}

TEST(CreateLevelTest, WorkedExampleFiveByFive) {
    ScriptedRandom draws({1, 1, 2, 1, 0, 0, 1, 0, 1, 0});
    CreateLevel level(draws);
    level.CreateLevelField(5, 5);
    EXPECT_EQ(draws.remaining(), 0u);
    EXPECT_EQ(level.startPos, Cell(0, 2));
    EXPECT_EQ(level.ends, 4);
    EXPECT_EQ(
        level.pipesListToCheck,
        (Cells{Cell(0, 2), Cell(1, 2), Cell(2, 2), Cell(2, 3), Cell(2, 4), Cell(1, 4), Cell(0, 4),
               Cell(3, 4), Cell(4, 4), Cell(4, 3), Cell(4, 2), Cell(3, 2), Cell(2, 2), Cell(2, 1),
               Cell(2, 0), Cell(1, 0), Cell(0, 0), Cell(3, 0), Cell(4, 0)}));
    ASSERT_NO_FATAL_FAILURE(ExpectField(5, 5,
                                        {{{0, 0}, {{R}}},
                                         {{1, 0}, {{R, L}}},
                                         {{2, 0}, {{U, L, R}}},
                                         {{3, 0}, {{L, R}}},
                                         {{4, 0}, {{L}}},
                                         {{2, 1}, {{U, D}}},
                                         {{0, 2}, {{R}}},
                                         {{1, 2}, {{L, R}}},
                                         {{2, 2}, {{L, U}, {R, D}}},
                                         {{3, 2}, {{R, L}}},
                                         {{4, 2}, {{U, L}}},
                                         {{2, 3}, {{D, U}}},
                                         {{4, 3}, {{U, D}}},
                                         {{0, 4}, {{R}}},
                                         {{1, 4}, {{R, L}}},
                                         {{2, 4}, {{D, L, R}}},
                                         {{3, 4}, {{L, R}}},
                                         {{4, 4}, {{L, D}}}}));
    const std::map<std::pair<int, int>, PT> special = {
        {{2, 4}, PT::THREE_PIPES}, {{2, 0}, PT::THREE_PIPES}, {{2, 2}, PT::CROSS_DIAGONAL},
        {{0, 2}, PT::END},         {{0, 4}, PT::END},         {{0, 0}, PT::END},
        {{4, 0}, PT::END},         {{4, 4}, PT::ROUND},       {{4, 2}, PT::ROUND},
        {{0, 1}, PT::EMPTY},       {{1, 1}, PT::EMPTY},       {{3, 1}, PT::EMPTY},
        {{4, 1}, PT::EMPTY},       {{0, 3}, PT::EMPTY},       {{1, 3}, PT::EMPTY},
        {{3, 3}, PT::EMPTY}};
    for (int x = 0; x < 5; ++x) {
        for (int y = 0; y < 5; ++y) {
            PipeBlock& block = CreateLevel::fieldArr[x][y];
            block.DefinePipeType();
            const auto it = special.find({x, y});
            EXPECT_EQ(block.pipeType, it == special.end() ? PT::LINE : it->second)
                << x << ", " << y;
        }
    }
}

TEST(CreateLevelTest, WorkedExampleFiveByFiveRoad) {
    ScriptedRandom draws({1, 2, 1, 0, 0, 1, 0, 1, 0});
    CreateLevel level(draws);
    level.fieldWidth = 5;
    level.fieldHeight = 5;
    const CarvedRoad road = level.CreatePipes(Cell(0, 2), GameTypes::BlockType::EMPTY, 2);
    EXPECT_EQ(
        Branches(road),
        (std::vector<Cells>{
            {Cell(0, 2), Cell(1, 2), Cell(2, 2), Cell(2, 3), Cell(2, 4), Cell(1, 4), Cell(0, 4)},
            {Cell(2, 4), Cell(3, 4), Cell(4, 4), Cell(4, 3), Cell(4, 2), Cell(3, 2), Cell(2, 2),
             Cell(2, 1), Cell(2, 0), Cell(1, 0), Cell(0, 0)},
            {Cell(2, 0), Cell(3, 0), Cell(4, 0)}}));
    EXPECT_EQ(level.ends, 4);
}

// From the start every node neighbour inside the field is a candidate.
TEST(CreateLevelTest, SideFromTheStartOffersEveryNeighbour) {
    ScriptedRandom none({});
    CreateLevel level(none);
    const GameField field = level.FillEmptyGameField(5, 5);
    const struct {
        Vector2 cell;
        std::vector<Vector2> expected;
    } cases[] = {
        {Cell(0, 0), {R, U}},       {Cell(2, 0), {R, U, L}}, {Cell(0, 2), {D, R, U}},
        {Cell(2, 2), {D, R, U, L}}, {Cell(4, 4), {D, L}},
    };
    for (const auto& c : cases) {
        const auto side = level.Side(c.cell, Vector2::zero(), field, 2);
        EXPECT_EQ(std::vector<Vector2>(side.begin(), side.end()), c.expected);
        const auto fresh = level.SideTwoSteps(c.cell, Vector2::zero(), field, 2);
        EXPECT_EQ(std::vector<Vector2>(fresh.begin(), fresh.end()), c.expected);
    }
}

TEST(CreateLevelTest, SideNeverOffersTheWayBackOrAUsedCell) {
    ScriptedRandom none({});
    CreateLevel level(none);
    GameField field = level.FillEmptyGameField(5, 5);
    auto side = level.Side(Cell(2, 2), R, field, 2);
    EXPECT_EQ(std::vector<Vector2>(side.begin(), side.end()), (std::vector<Vector2>{D, R, U}));
    CreateLevel::BlockUnerPoint(2, 2, field)->pipes = 2;
    EXPECT_TRUE(level.Side(Cell(2, 2), Vector2::zero(), field, 2).empty());
    CreateLevel::BlockUnerPoint(2, 2, field)->pipes = 1;
    CreateLevel::BlockUnerPoint(2, 0, field)->pipes = 1;
    side = level.Side(Cell(2, 2), Vector2::zero(), field, 2);
    EXPECT_EQ(std::vector<Vector2>(side.begin(), side.end()), (std::vector<Vector2>{R, U, L}));
    EXPECT_EQ(CreateLevel::BlockUnerPoint(-1, 0, field), nullptr);
    EXPECT_EQ(CreateLevel::BlockUnerPoint(5, 0, field), nullptr);
    EXPECT_EQ(CreateLevel::BlockUnerPoint(0, 5, field), nullptr);
}

// A crossing needs the crossed cell open and exactly one fresh way on beyond it.
TEST(CreateLevelTest, CrossingIsRefusedUnlessExactlyOneWayOn) {
    ScriptedRandom none({});
    CreateLevel level(none);
    // From (2, 0) looking up at (2, 2), which carries one pass.
    const auto fieldWith = [&](auto setUp) {
        GameField field = level.FillEmptyGameField(5, 5);
        CreateLevel::BlockUnerPoint(2, 2, field)->pipes = 1;
        setUp(field);
        return field;
    };
    const auto block = [](GameField& f, int x, int y) -> Block& {
        return *CreateLevel::BlockUnerPoint(x, y, f);
    };
    // (2, 2) has three fresh ways on: refused.
    EXPECT_FALSE(level.SideSecondStepCheck(Cell(2, 0), D, U, fieldWith([](GameField&) {}), 2));
    // Exactly one (up to (2, 4)): accepted.
    GameField one = fieldWith([&](GameField& f) {
        block(f, 0, 2).pipes = 1;
        block(f, 4, 2).pipes = 1;
    });
    EXPECT_TRUE(level.SideSecondStepCheck(Cell(2, 0), D, U, one, 2));
    // The same cell closed: refused.
    block(one, 2, 2).end = true;
    EXPECT_FALSE(level.SideSecondStepCheck(Cell(2, 0), D, U, one, 2));
    // No way on besides the fresh way back to (2, 0): refused.
    EXPECT_FALSE(level.SideSecondStepCheck(Cell(2, 0), D, U, fieldWith([&](GameField& f) {
                                               block(f, 0, 2).pipes = 1;
                                               block(f, 4, 2).pipes = 1;
                                               block(f, 2, 4).pipes = 1;
                                           }),
                                           2));
    // Beyond the field: refused.
    EXPECT_FALSE(level.SideSecondStepCheck(Cell(2, 4), D, U, fieldWith([](GameField&) {}), 2));
}

TEST(CreateLevelTest, SideTwoStepsOffersACrossingOnlyWhenTheCheckPasses) {
    ScriptedRandom none({});
    CreateLevel level(none);
    GameField field = level.FillEmptyGameField(5, 5);
    CreateLevel::BlockUnerPoint(2, 2, field)->pipes = 1;
    CreateLevel::BlockUnerPoint(0, 2, field)->pipes = 1;
    CreateLevel::BlockUnerPoint(4, 2, field)->pipes = 1;
    auto fresh = level.SideTwoSteps(Cell(2, 0), R, field, 2);
    EXPECT_EQ(std::vector<Vector2>(fresh.begin(), fresh.end()), (std::vector<Vector2>{R, U}));
    CreateLevel::BlockUnerPoint(2, 4, field)->pipes = 1;
    fresh = level.SideTwoSteps(Cell(2, 0), R, field, 2);
    EXPECT_EQ(std::vector<Vector2>(fresh.begin(), fresh.end()), (std::vector<Vector2>{R}));
}

// Every move draws once, even with a single candidate, with the candidate count as bound.
TEST(CreateLevelTest, EveryMoveConsumesOneDrawBoundedByItsCandidates) {
    ScriptedRandom tooFew({0, 0, 0});
    CreateLevel short_(tooFew);
    EXPECT_THROW(short_.CreateLevelField(3, 3), ScriptedRandomError);

    ScriptedRandom outOfBound({0, 0, 1, 0});  // the second move has one candidate
    CreateLevel bad(outOfBound);
    EXPECT_THROW(bad.CreateLevelField(3, 3), ScriptedRandomError);

    ScriptedRandom startTooBig({4});  // four node cells: 0..3
    CreateLevel badStart(startTooBig);
    EXPECT_THROW(badStart.CreateLevelField(3, 3), ScriptedRandomError);
}

TEST(CreateLevelTest, SameSeedSameLevel) {
    EngineRandom().InitState(777);
    CreateLevel a;
    a.CreateLevelField(13, 27);
    std::vector<std::vector<Joints>> first;
    for (const PipeBlock& block : CreateLevel::fieldArr) {
        first.push_back(PipesOf(block));
    }
    EngineRandom().InitState(777);
    CreateLevel b;
    b.CreateLevelField(13, 27);
    std::vector<std::vector<Joints>> second;
    for (const PipeBlock& block : CreateLevel::fieldArr) {
        second.push_back(PipesOf(block));
    }
    EXPECT_EQ(first, second);
    EXPECT_EQ(a.startPos, b.startPos);
    EXPECT_EQ(a.pipesListToCheck, b.pipesListToCheck);
    EXPECT_EQ(a.ends, b.ends);
}

TEST(CreateLevelTest, ASecondFieldOnOneObjectKeepsCountingEnds) {
    ScriptedRandom draws({0, 0, 0, 0, 0, 0, 0, 0});
    CreateLevel level(draws);
    level.CreateLevelField(3, 3);
    level.CreateLevelField(3, 3);
    EXPECT_EQ(level.ends, 3);
    EXPECT_EQ(level.pipesListToCheck.size(), 14u);
    EXPECT_EQ(level.freeArr.size(), 3u) << "the lists of cells are made fresh";
}

TEST(CreateLevelTest, RefusesAFieldWithoutCells) {
    ScriptedRandom draws({0});
    CreateLevel level(draws);
    EXPECT_THROW(level.CreateLevelField(0, 5), std::invalid_argument);
    EXPECT_THROW(level.CreateLevelField(3, -1), std::invalid_argument);
    EXPECT_EQ(draws.used(), 0u);
}

TEST(CreateLevelTest, SingleColumnFieldStillBuilds) {
    ScriptedRandom draws({0, 0});
    CreateLevel level(draws);
    level.CreateLevelField(1, 3);
    EXPECT_EQ(level.ends, 2);
    EXPECT_EQ(PipesOf(CreateLevel::fieldArr[0][0]), (std::vector<Joints>{{U}}));
    EXPECT_EQ(PipesOf(CreateLevel::fieldArr[0][2]), (std::vector<Joints>{{D}}));
}

}  // namespace
}  // namespace aq
