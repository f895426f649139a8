/*
 * Checks how water spreads from the first pipe of a start cell: which pipes get wet and in what
 * order, how many end cells are met, and which joints are left open. Small hand-built fields pin
 * one rule each, while generated and random fields are compared with ReferenceFlood, a plain
 * recursive version of the same walk. Results hold pointers to pipes inside the field, so the
 * field must stay alive and unchanged while they are compared. Generated levels are built in the
 * shared CreateLevel::fieldArr, and EngineRandom is seeded before each one so that a failing seed
 * can be repeated.
 */
#include "puzzle/water_flood.hpp"

#include <gtest/gtest.h>

#include <algorithm>

#include "platform/base/random.hpp"
#include "puzzle/create_level.hpp"
#include "puzzle/ext_vectror2.hpp"
#include "puzzle_fixture.hpp"

namespace aq {
namespace {

using namespace fixture;

// The flood exactly as defined, recursively, to pin the order of the explicit-stack walk.
struct ReferenceFlood {
    const FieldArr& field;
    FloodResult result;

    // Goes depth first. A pipe is recorded as wet before its joints are followed, which is what
    // ends the recursion on a loop. Pipes are told apart by address, so two pipes in one cell
    // count separately.
    void Run(const Pipe& pipe) {
        if (std::find(result.checkedPipes.begin(), result.checkedPipes.end(), &pipe) !=
            result.checkedPipes.end()) {
            return;
        }
        result.checkedPipes.push_back(&pipe);
        const int x = ExtVectror2::intX(pipe.position);
        const int y = ExtVectror2::intY(pipe.position);
        // The pipe's own position decides where it lies, not the cell whose list holds it. Off the
        // field it stays wet, but its joints are neither followed nor reported as holes.
        if (!field.ContainsKey(x) || !field[x].ContainsKey(y)) {
            return;
        }
        const auto conns = pipe.ConnectionCoordinates();
        // The shape belongs to the cell, but the count goes up once per wet pipe positioned there.
        if (field[x][y].pipeType == GameTypes::PipeType::END) {
            ++result.endComplete;
        }
        for (const Connection& c : conns) {
            const int nx = ExtVectror2::intX(c.cell);
            const int ny = ExtVectror2::intY(c.cell);
            if (field.ContainsKey(nx) && field[nx].ContainsKey(ny)) {
                // DefinePipe takes the direction the water travels: moving right, it finds a pipe
                // with a left joint.
                if (const Pipe* q = field[nx][ny].DefinePipe(c.direction)) {
                    Run(*q);
                } else {
                    // A hole is noted at the pipe the water leaves, with the direction it was
                    // heading, not at the neighbour that failed to match.
                    result.pipeHoles.push_back({pipe.position, c.direction});
                }
            } else {
                result.pipeHoles.push_back({pipe.position, c.direction});
            }
        }
    }
};

std::vector<Vector2> Cells(const std::vector<const Pipe*>& pipes) {
    std::vector<Vector2> cells;
    for (const Pipe* p : pipes) {
        cells.push_back(p->position);
    }
    return cells;
}

TEST(WaterFloodTest, FollowsJointsDepthFirstInListOrder) {
    // A source at (0, 1) feeding a three-way piece at (1, 1) whose joints go up, then down.
    const FieldArr field = MakeField(
        3, 3, {{0, 1, {{R}}}, {1, 1, {{L, U, D}}}, {1, 2, {{D, R}}}, {2, 2, {{L}}}, {1, 0, {{U}}}});
    const FloodResult r = Flood(field, Cell(0, 1));
    EXPECT_EQ(Cells(r.checkedPipes),
              (std::vector<Vector2>{Cell(0, 1), Cell(1, 1), Cell(1, 2), Cell(2, 2), Cell(1, 0)}));
    // The source has a single joint and so counts as an end itself, along with (2, 2) and (1, 0).
    EXPECT_EQ(r.endComplete, 3);
    EXPECT_TRUE(r.pipeHoles.empty());
}

TEST(WaterFloodTest, OpenEndsInTheOrderFound) {
    // A three-way piece at (1, 1) whose up joint meets no matching joint, and a line that
    // runs off the field.
    const FieldArr field =
        MakeField(3, 3, {{0, 1, {{R}}}, {1, 1, {{L, U, R}}}, {1, 2, {{L, R}}}, {2, 1, {{L, R}}}});
    const FloodResult r = Flood(field, Cell(0, 1));
    // The cell at (1, 2) exists but has only left and right joints, so the up joint of (1, 1)
    // stays open. It comes before the hole at (2, 1) because up precedes right in the joint list.
    EXPECT_EQ(r.pipeHoles, (std::vector<PipeHole>{{Cell(1, 1), U}, {Cell(2, 1), R}}));
    EXPECT_EQ(r.endComplete, 1);
}

TEST(WaterFloodTest, OnlyTheMatchingPipeOfACrossingGetsWet) {
    const FieldArr field =
        MakeField(3, 3, {{0, 1, {{R}}}, {1, 1, {{U, D}, {L, R}}}, {2, 1, {{L}}}, {1, 2, {{D}}}});
    const FloodResult r = Flood(field, Cell(0, 1));
    ASSERT_EQ(r.checkedPipes.size(), 3u);
    // Water moving right needs a left joint, which only the second pipe has. The vertical pipe
    // stays dry, and so does the end above it at (1, 2).
    EXPECT_EQ(r.checkedPipes[1], &field[1][1].pipesList[1]);
    EXPECT_EQ(r.endComplete, 2);
    EXPECT_TRUE(r.pipeHoles.empty());
}

TEST(WaterFloodTest, AWetPipeMetAgainStopsWithoutAHole) {
    // A loop: the water comes back to the first bend and stops there.
    const FieldArr field =
        MakeField(2, 2, {{0, 0, {{R, U}}}, {1, 0, {{L, U}}}, {1, 1, {{D, L}}}, {0, 1, {{R, D}}}});
    const FloodResult r = Flood(field, Cell(0, 0));
    EXPECT_EQ(r.checkedPipes.size(), 4u);
    EXPECT_TRUE(r.pipeHoles.empty());
}

// Water coming back into a cell meets the first pipe facing it, which need not be the pipe it
// left from.
TEST(WaterFloodTest, WaterComingBackMeetsTheFirstFacingPipe) {
    const FieldArr field = MakeField(3, 3, {{1, 0, {{U}}}, {1, 1, {{R}, {D, R}}}, {2, 1, {{L}}}});
    const FloodResult r = Flood(field, Cell(1, 0));
    // Going up from (1, 0), the first pipe with a down joint is number 1. It leads right to (2,
    // 1), whose left joint sends the water back; now the first pipe with a right joint is number
    // 0, so that one gets wet last.
    EXPECT_EQ(r.checkedPipes,
              (std::vector<const Pipe*>{&field[1][0].pipesList[0], &field[1][1].pipesList[1],
                                        &field[2][1].pipesList[0], &field[1][1].pipesList[0]}));
    EXPECT_EQ(r.endComplete, 2);
    EXPECT_TRUE(r.pipeHoles.empty());
}

// Columns of different heights: a joint into a row the column lacks is an open end.
TEST(WaterFloodTest, UnevenColumns) {
    FieldArr field;
    // The columns hold 3 + 1 + 3 = 7 cells.
    field.Reserve(7);
    const int heights[] = {3, 1, 3};
    for (int x = 0; x < 3; ++x) {
        field.AddColumn(x);
        for (int y = 0; y < heights[x]; ++y) {
            field.Add(x, y, Cell(x, y), GameTypes::BlockType::EMPTY);
        }
    }
    const std::vector<std::pair<Vector2, Joints>> pipes = {{Cell(0, 0), {R}},
                                                           {Cell(1, 0), {L, R}},
                                                           {Cell(2, 0), {L, U}},
                                                           {Cell(2, 1), {D, U}},
                                                           {Cell(2, 2), {D, L}}};
    for (const auto& [cell, joints] : pipes) {
        Pipe pipe;
        pipe.init(cell);
        for (Vector2 j : joints) {
            pipe.AddJoint(j);
        }
        field.Find(static_cast<int>(cell.x), static_cast<int>(cell.y))->AddPipe(pipe);
    }
    const FloodResult r = Flood(field, Cell(0, 0));
    EXPECT_EQ(r.checkedPipes.size(), 5u);
    // The left joint of (2, 2) points at (1, 2), but column 1 has row 0 alone.
    EXPECT_EQ(r.pipeHoles, (std::vector<PipeHole>{{Cell(2, 2), L}}));
}

TEST(WaterFloodTest, MissingOrEmptyStartWetsNothing) {
    const FieldArr field = MakeField(3, 3, {});
    EXPECT_TRUE(Flood(field, Cell(1, 1)).checkedPipes.empty());
    // Column 7 does not exist in a field three cells wide, whereas (1, 1) above exists but holds
    // no pipe.
    EXPECT_TRUE(Flood(field, Cell(7, 1)).checkedPipes.empty());
}

TEST(WaterFloodTest, APipeWhosePositionIsOffTheFieldIsWetButGoesNowhere) {
    FieldArr field = MakeField(3, 3, {{0, 0, {{R}}}, {1, 0, {{L, R}}}});
    // The pipe stays in the list of cell (1, 0), so water still enters it from (0, 0). Its
    // position then names no cell, so its open right joint gives no hole.
    field[1][0].EditPipe(0, [](Pipe& pipe) { pipe.position = Cell(9, 9); });
    const FloodResult r = Flood(field, Cell(0, 0));
    EXPECT_EQ(r.checkedPipes.size(), 2u);
    EXPECT_TRUE(r.pipeHoles.empty());
}

// Scrambled generated levels: the explicit stack must give the recursive order exactly.
TEST(WaterFloodTest, MatchesTheRecursiveDefinitionOnScrambledLevels) {
    // One WaterFlood serves all the seeds, so anything left over from an earlier run would show up
    // as a difference.
    WaterFlood flood;
    for (int seed = 1; seed <= 40; ++seed) {
        EngineRandom().InitState(static_cast<uint64_t>(seed));
        CreateLevel level;
        // Both sides stay odd: seed 3 gives 7 x 21 and seed 4 gives 13 x 23.
        level.CreateLevelField(seed % 2 == 0 ? 13 : 7, 15 + 2 * (seed % 5));
        Random scramble(static_cast<uint64_t>(seed) * 7919u);
        for (PipeBlock& block : CreateLevel::fieldArr) {
            block.DefinePipeType();
            // The upper bound is exclusive, so a cell gets zero to three clockwise quarter turns.
            block.RotatePipes(-90 * scramble.Range(0, 4));
        }
        ReferenceFlood reference{CreateLevel::fieldArr, {}};
        const PipeBlock& start = CreateLevel::fieldArr[ExtVectror2::intX(level.startPos)]
                                                      [ExtVectror2::intY(level.startPos)];
        reference.Run(start.pipesList[0]);
        const FloodResult& r = flood.Run(CreateLevel::fieldArr, level.startPos);
        // This compares addresses, which works because both walks ran over the same field with no
        // change in between.
        EXPECT_EQ(r.checkedPipes, reference.result.checkedPipes) << "seed " << seed;
        EXPECT_EQ(r.endComplete, reference.result.endComplete) << "seed " << seed;
        EXPECT_EQ(r.pipeHoles, reference.result.pipeHoles) << "seed " << seed;
    }
}

// Fields of odd pipes (as scene data may hold): repeated, diagonal and zero joints, pipes placed
// in another cell, up to three pipes a cell. The fast paths must agree with the plain rules.
TEST(WaterFloodTest, MatchesTheRecursiveDefinitionOnIrregularFields) {
    // The first eight entries are the plain directions, each listed twice; the last four are the
    // irregular ones, which only seeds divisible by three can draw.
    const Vector2 odd[] = {
        U, D, L, R, U, D, L, R, {1.0f, 1.0f}, Vector2::zero(), {-0.0f, 1.0f}, {0.5f, 0.0f}};
    WaterFlood flood;
    for (int seed = 1; seed <= 200; ++seed) {
        Random r(static_cast<uint64_t>(seed));
        const int w = 3 + r.Range(0, 4);
        const int h = 3 + r.Range(0, 4);
        FieldArr field = MakeField(w, h, {});
        for (PipeBlock& block : field) {
            // Seven cells in ten get exactly one pipe; the others get zero to three.
            const int pipes = r.Range(0, 10) < 7 ? 1 : r.Range(0, 4);
            for (int p = 0; p < pipes; ++p) {
                Pipe pipe;
                // About one pipe in twenty is placed in a random cell. Its column runs from -1 to
                // w, so it can also land just off either side of the field.
                pipe.position =
                    r.Range(0, 20) == 0 ? Cell(r.Range(-1, w + 1), r.Range(0, h)) : block.position;
                const int joints = 1 + r.Range(0, 4);
                for (int j = 0; j < joints; ++j) {
                    // Joints go straight into the list, so repeated and zero ones are kept just as
                    // drawn.
                    pipe.jointDirection.push_back(odd[r.Range(0, seed % 3 == 0 ? 12 : 8)]);
                }
                block.AddPipe(pipe);
            }
            block.DefinePipeType();
        }
        const PipeBlock& start = field[0][0];
        // The reference starts from pipesList[0], which needs a pipe in the start cell.
        if (start.pipesList.empty()) {
            continue;
        }
        ReferenceFlood reference{field, {}};
        reference.Run(start.pipesList[0]);
        const FloodResult& result = flood.Run(field, Cell(0, 0));
        EXPECT_EQ(result.checkedPipes, reference.result.checkedPipes) << "seed " << seed;
        EXPECT_EQ(result.endComplete, reference.result.endComplete) << "seed " << seed;
        EXPECT_EQ(result.pipeHoles, reference.result.pipeHoles) << "seed " << seed;
    }
}

// The deepest network the game can make runs without touching the call stack's depth.
TEST(WaterFloodTest, LargestFieldFloodsCompletely) {
    for (int seed : {361, 1000, 3048}) {
        EngineRandom().InitState(static_cast<uint64_t>(seed));
        CreateLevel level;
        level.CreateLevelField(13, 41);
        std::size_t pipes = 0;
        for (PipeBlock& block : CreateLevel::fieldArr) {
            block.DefinePipeType();
            pipes += block.pipesList.size();
        }
        const FloodResult r = Flood(CreateLevel::fieldArr, level.startPos);
        // Nothing has been turned here, so the water must reach every pipe the generator laid.
        EXPECT_EQ(r.checkedPipes.size(), pipes);
        EXPECT_EQ(r.endComplete, level.ends);
        EXPECT_TRUE(r.pipeHoles.empty());
    }
}

// A snake through every cell of a tall field: one path thousands of pipes deep.
TEST(WaterFloodTest, VeryLongPathDoesNotOverflow) {
    const int w = 13, h = 10001;
    std::vector<CellPipes> cells;
    for (int x = 0; x < w; ++x) {
        // Even columns run up and odd ones down, so each column ends beside the start of the next:
        // (0, 10000) leads right into (1, 10000), and (1, 0) into (2, 0).
        const bool upward = x % 2 == 0;
        for (int y = 0; y < h; ++y) {
            Joints j;
            const bool first = upward ? y == 0 : y == h - 1;
            const bool last = upward ? y == h - 1 : y == 0;
            // Each cell lists its entry joint first and its exit second. The very first entry
            // points down out of (0, 0) and the very last exit up out of (12, 10000), which makes
            // the two holes.
            j.push_back(first ? (x == 0 ? (upward ? D : U) : L) : (upward ? D : U));
            j.push_back(last ? (x == w - 1 ? (upward ? U : D) : R) : (upward ? U : D));
            cells.push_back({x, y, {j}});
        }
    }
    const FieldArr field = MakeField(w, h, cells);
    const FloodResult r = Flood(field, Cell(0, 0));
    // 13 x 10001 makes 130013 pipes on a single path; a recursive walk would need a nested call
    // for each.
    EXPECT_EQ(r.checkedPipes.size(), static_cast<std::size_t>(w * h));
    EXPECT_EQ(r.pipeHoles.size(), 2u) << "the two ends run off the field";
}

}  // namespace
}  // namespace aq
