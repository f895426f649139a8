#include "puzzle/pipe_block.hpp"

#include <gtest/gtest.h>

#include "puzzle_fixture.hpp"

namespace aq {
namespace {

using namespace fixture;
using PT = GameTypes::PipeType;

PipeBlock MakeBlock(const std::vector<Joints>& pipes) {
    PipeBlock block(Cell(1, 1), GameTypes::BlockType::BLOCKED);
    for (const Joints& joints : pipes) {
        Pipe pipe;
        pipe.init(Cell(1, 1));
        for (Vector2 j : joints) {
            pipe.AddJoint(j);
        }
        block.AddPipe(pipe);
    }
    return block;
}

TEST(PipeBlockTest, StartsAsLine) {
    const PipeBlock block(Cell(2, 0), GameTypes::BlockType::EMPTY);
    EXPECT_EQ(block.pipeType, PT::LINE);
    EXPECT_EQ(block.blockType, GameTypes::BlockType::EMPTY);
    EXPECT_EQ(block.position, Cell(2, 0));
    EXPECT_TRUE(block.pipesList.empty());
}

TEST(PipeBlockTest, DefinePipeTypeByShape) {
    const struct {
        std::vector<Joints> pipes;
        PT shape;
    } cases[] = {
        {{}, PT::EMPTY},
        {{{U}}, PT::END},
        {{{U, D}}, PT::LINE},
        {{{L, R}}, PT::LINE},
        {{{U, R}}, PT::ROUND},
        {{{D, L}}, PT::ROUND},
        {{{U, R, D}}, PT::THREE_PIPES},
        {{{U, R, D, L}}, PT::CROSS},
        {{{U, D}, {L, R}}, PT::CROSS_TWO_PIPES},
        {{{U, R}, {D, L}}, PT::CROSS_DIAGONAL},
        // Only the first pipe decides a two-pipe cell.
        {{{L, U}, {U, D}}, PT::CROSS_DIAGONAL},
    };
    for (const auto& c : cases) {
        PipeBlock block = MakeBlock(c.pipes);
        block.DefinePipeType();
        EXPECT_EQ(block.pipeType, c.shape) << Name(c.shape);
    }
}

TEST(PipeBlockTest, EqualJointsGiveStart) {
    PipeBlock block = MakeBlock({});
    Pipe pipe;
    pipe.jointDirection = {U, U};  // as a scene-data pipe may list them; AddJoint would not
    block.AddPipe(pipe);
    block.DefinePipeType();
    EXPECT_EQ(block.pipeType, PT::START);
}

TEST(PipeBlockTest, UnclassifiableCellsKeepTheirShape) {
    PipeBlock three = MakeBlock({{U, D}, {L, R}, {U}});
    three.DefinePipeType();
    EXPECT_EQ(three.pipeType, PT::LINE) << "never decided, so still LINE";
    three.pipeType = PT::ROUND;
    three.DefinePipeType();
    EXPECT_EQ(three.pipeType, PT::ROUND);

    PipeBlock shortFirst = MakeBlock({{U}, {L, R}});
    shortFirst.pipeType = PT::END;
    shortFirst.DefinePipeType();
    EXPECT_EQ(shortFirst.pipeType, PT::END);
}

TEST(PipeBlockTest, TurningDoesNotChangeTheShape) {
    PipeBlock block = MakeBlock({{U, R}, {D, L}});
    block.DefinePipeType();
    block.RotatePipes(-90);
    EXPECT_EQ(PipesOf(block), (std::vector<Joints>{{R, D}, {L, U}}));
    block.DefinePipeType();
    EXPECT_EQ(block.pipeType, PT::CROSS_DIAGONAL);
}

TEST(PipeBlockTest, DefinePipeFindsThePipeFacingTheWater) {
    PipeBlock crossing = MakeBlock({{L, R}, {U, D}});
    EXPECT_EQ(crossing.DefinePipe(U), &crossing.pipesList[1]);
    EXPECT_EQ(crossing.DefinePipe(R), &crossing.pipesList[0]);
    PipeBlock straight = MakeBlock({{L, R}});
    EXPECT_EQ(straight.DefinePipe(U), nullptr);
    EXPECT_EQ(MakeBlock({}).DefinePipe(U), nullptr);
    // Water arriving along (-0, 1) is the same as along up.
    EXPECT_EQ(crossing.DefinePipe({-0.0f, 1.0f}), &crossing.pipesList[1]);
}

}  // namespace
}  // namespace aq
