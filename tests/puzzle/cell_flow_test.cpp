#include "puzzle/cell_flow.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <type_traits>
#include <utility>

#include "puzzle/grid.hpp"
#include "puzzle/pipe_block.hpp"
#include "puzzle_fixture.hpp"

namespace aq {
namespace {

using namespace fixture;

// Outside code can only read a block's pipes, so nothing but the block's operations can change
// what its summary describes.
static_assert(std::is_same_v<decltype(std::declval<PipeBlock&>().pipesList[0]), const Pipe&>);
static_assert(std::is_same_v<decltype(std::declval<PipeBlock&>().pipesList.begin()), const Pipe*>);

Pipe MakePipe(Vector2 position, const Joints& joints) {
    Pipe pipe;
    pipe.init(position);
    for (Vector2 j : joints) {
        pipe.jointDirection.push_back(j);
    }
    return pipe;
}

PipeBlock MakeBlock(const std::vector<Pipe>& pipes) {
    PipeBlock block(Cell(1, 1), GameTypes::BlockType::PIPE);
    for (const Pipe& pipe : pipes) {
        block.AddPipe(pipe);
    }
    block.DefinePipeType();
    return block;
}

TEST(CellFlowTest, EveryOperationKeepsTheSummaryOfThePipes) {
    const Vector2 diagonal{1.0f, 1.0f};
    const std::pair<std::string, std::vector<Pipe>> starts[] = {
        {"empty", {}},
        {"bend", {MakePipe(Cell(1, 1), {U, R})}},
        {"crossing", {MakePipe(Cell(1, 1), {U, D}), MakePipe(Cell(1, 1), {L, R})}},
        {"odd", {MakePipe(Cell(1, 1), {diagonal, U}), MakePipe(Cell(2, 1), {L})}},
        {"three",
         {MakePipe(Cell(1, 1), {U}), MakePipe(Cell(1, 1), {L}), MakePipe(Cell(1, 1), {D})}},
    };
    const std::pair<std::string, std::function<void(PipeBlock&)>> operations[] = {
        {"AddPipe", [](PipeBlock& b) { b.AddPipe(MakePipe(Cell(1, 1), {D})); }},
        {"AddPipe odd",
         [&](PipeBlock& b) {
             b.AddPipe(MakePipe({1.5f, 1.0f}, {diagonal}));
         }},
        {"AddJoint", [](PipeBlock& b) { b.AddJoint(0, L); }},
        {"AddJoint odd",
         [](PipeBlock& b) {
             b.AddJoint(0, {0.5f, 0.0f});
         }},
        {"RotatePipes 90", [](PipeBlock& b) { b.RotatePipes(90); }},
        {"RotatePipes -90", [](PipeBlock& b) { b.RotatePipes(-90); }},
        {"RotatePipes 180", [](PipeBlock& b) { b.RotatePipes(180); }},
        {"ClearPipes", [](PipeBlock& b) { b.ClearPipes(); }},
        {"EditPipe position",
         [](PipeBlock& b) { b.EditPipe(0, [](Pipe& p) { p.position = Cell(0, 1); }); }},
        {"EditPipe joints",
         [](PipeBlock& b) { b.EditPipe(0, [](Pipe& p) {
                                p.jointDirection = {U, U};
                            }); }},
        {"DefinePipeType", [](PipeBlock& b) { b.DefinePipeType(); }},
    };
    for (const auto& [startName, pipes] : starts) {
        for (const auto& [operationName, operate] : operations) {
            PipeBlock block = MakeBlock(pipes);
            const bool needsPipe =
                operationName.starts_with("AddJoint") || operationName.starts_with("EditPipe");
            if (needsPipe && block.pipesList.empty()) {
                continue;
            }
            operate(block);
            EXPECT_EQ(block.flow(), CellFlow::Of(block.pipesList))
                << operationName << " on " << startName;
            const PipeBlock copy = block;
            EXPECT_EQ(copy.flow(), CellFlow::Of(copy.pipesList)) << "a copy, " << startName;
        }
    }
}

// Which cells the water check may follow by joint codes alone, and the pipe that water coming
// in from a side meets.
TEST(CellFlowTest, RegularCellsAndTheFirstFacingPipe) {
    const struct {
        const char* name;
        std::vector<Pipe> pipes;
        bool regular;
    } cases[] = {
        {"empty", {}, true},
        {"bend", {MakePipe(Cell(1, 1), {U, R})}, true},
        {"crossing", {MakePipe(Cell(1, 1), {U, D}), MakePipe(Cell(1, 1), {L, R})}, true},
        {"standing elsewhere", {MakePipe(Cell(4, 1), {U, R})}, true},
        {"two places", {MakePipe(Cell(1, 1), {U}), MakePipe(Cell(2, 1), {L})}, false},
        {"half a cell", {MakePipe({1.5f, 1.0f}, {U})}, false},
        {"diagonal", {MakePipe(Cell(1, 1), {{1.0f, 1.0f}})}, false},
        {"repeated joint", {MakePipe(Cell(1, 1), {U, U})}, false},
        {"three pipes",
         {MakePipe(Cell(1, 1), {U}), MakePipe(Cell(1, 1), {L}), MakePipe(Cell(1, 1), {D})},
         false},
    };
    for (const auto& c : cases) {
        const PipeBlock block = MakeBlock(c.pipes);
        EXPECT_EQ(block.flow().regular, c.regular) << c.name;
        for (int code = 0; code < 4; ++code) {
            // Water moving along kDirections[code] enters through the opposite side.
            const Vector2 along = kDirections[static_cast<std::size_t>(code)];
            EXPECT_EQ(block.flow().FirstFacing(code), block.DefinePipeIndex(along))
                << c.name << ", code " << code;
        }
    }
}

// The water check follows a plain cell by its routes alone: for water coming in along each
// direction, the pipe met and that pipe's other joints in list order.
TEST(CellFlowTest, APlainCellSaysWhereWaterGoesOn) {
    struct Way {
        Vector2 along;  // the water's direction as it comes in
        int pipe;       // -1: no pipe opens toward it
        Joints onward;
    };
    const struct {
        const char* name;
        std::vector<Pipe> pipes;
        bool plain;
        std::vector<Way> ways;
    } cases[] = {
        {"end", {MakePipe(Cell(1, 1), {R})}, true, {{L, 0, {}}, {R, -1, {}}, {U, -1, {}}}},
        {"three ways",
         {MakePipe(Cell(1, 1), {L, U, D})},
         true,
         {{R, 0, {U, D}}, {D, 0, {L, D}}, {U, 0, {L, U}}, {L, -1, {}}}},
        {"four ways", {MakePipe(Cell(1, 1), {U, R, D, L})}, true, {{U, 0, {U, R, L}}}},
        {"crossing",
         {MakePipe(Cell(1, 1), {U, D}), MakePipe(Cell(1, 1), {L, R})},
         true,
         {{R, 1, {R}}, {L, 1, {L}}, {U, 0, {U}}, {D, 0, {D}}}},
        {"standing elsewhere", {MakePipe(Cell(4, 1), {U, R})}, true, {{D, 0, {R}}}},
        {"empty", {}, true, {{U, -1, {}}}},
        {"a shared side", {MakePipe(Cell(1, 1), {U, D}), MakePipe(Cell(1, 1), {U, L})}, false, {}},
        {"repeated joint", {MakePipe(Cell(1, 1), {U, U})}, false, {}},
        {"diagonal", {MakePipe(Cell(1, 1), {{1.0f, 1.0f}, U})}, false, {}},
        {"three pipes",
         {MakePipe(Cell(1, 1), {U}), MakePipe(Cell(1, 1), {L}), MakePipe(Cell(1, 1), {D})},
         false,
         {}},
    };
    for (const auto& c : cases) {
        const PipeBlock block = MakeBlock(c.pipes);
        const CellFlow& flow = block.flow();
        for (int code = 0; code < 4; ++code) {
            EXPECT_EQ((flow.Route(code) & CellFlow::kNotPlain) == 0, c.plain) << c.name;
        }
        for (const Way& way : c.ways) {
            const int code = UnitDirectionIndex(way.along);
            const unsigned lane = flow.Route(code);
            EXPECT_EQ(flow.FirstFacing(code), way.pipe) << c.name << ", code " << code;
            const unsigned count = (lane >> CellFlow::kOnwardShift) & 3u;
            Joints onward;
            // The first, then the others last first.
            for (unsigned k = 0; way.pipe >= 0 && k < count; ++k) {
                const unsigned at = k == 0 ? 0 : count - k;
                onward.push_back(kDirections[(lane >> (CellFlow::kCodesShift + 2 * at)) & 3u]);
            }
            EXPECT_EQ(onward, way.onward) << c.name << ", code " << code;
        }
    }
}

}  // namespace
}  // namespace aq
