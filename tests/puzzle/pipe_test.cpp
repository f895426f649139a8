#include "puzzle/pipe.hpp"

#include <gtest/gtest.h>

#include <cmath>

#include "puzzle_fixture.hpp"

namespace aq {
namespace {

using namespace fixture;

Pipe MakePipe(Vector2 position, const Joints& joints) {
    Pipe pipe;
    pipe.init(position);
    for (Vector2 j : joints) {
        pipe.AddJoint(j);
    }
    return pipe;
}

TEST(PipeTest, AddJointKeepsEachDirectionOnce) {
    Pipe pipe;
    pipe.AddJoint(U);
    pipe.AddJoint(U);
    pipe.AddJoint({-0.0f, 1.0f});
    EXPECT_EQ(pipe.GetJointsCount(), 1);
    pipe.init(D, Cell(3, 4));
    EXPECT_EQ(JointsOf(pipe), (Joints{U, D}));
    EXPECT_EQ(pipe.position, Cell(3, 4));
}

TEST(PipeTest, RotateTurnsJointsInPlaceAndExactly) {
    const struct {
        Joints before;
        int32_t angle;
        int turns;
        Joints after;
    } cases[] = {
        {{U, D}, -90, 1, {R, L}},       {{U, D}, -90, 4, {U, D}}, {{U, R}, 90, 1, {L, U}},
        {{U, R, D}, 180, 1, {D, L, U}}, {{L}, 360, 1, {L}},       {{R}, 450, 1, {U}},
        {{U, R}, -90, 1001, {R, D}},
    };
    for (const auto& c : cases) {
        Pipe pipe = MakePipe(Cell(1, 1), c.before);
        for (int i = 0; i < c.turns; ++i) {
            pipe.Rotate(c.angle);
        }
        EXPECT_EQ(JointsOf(pipe), c.after) << c.angle << " x" << c.turns;
        for (Vector2 j : pipe.jointDirection) {
            EXPECT_TRUE(j.x == std::round(j.x) && j.y == std::round(j.y));
            EXPECT_FALSE(std::signbit(j.x) && j.x == 0.0f) << "no -0 after a turn";
        }
    }
}

TEST(PipeTest, RotateClearsWater) {
    Pipe pipe = MakePipe(Cell(0, 0), {U});
    pipe.withWater = true;
    pipe.Rotate(-90);
    EXPECT_FALSE(pipe.withWater);
}

TEST(PipeTest, ConnectionCoordinatesInJointOrder) {
    const Pipe pipe = MakePipe(Cell(4, 6), {U, L});
    const Pipe::ConnectionMap map = pipe.ConnectionCoordinates();
    ASSERT_EQ(map.Count(), 2u);
    EXPECT_EQ(map[0].cell, Cell(4, 7));
    EXPECT_EQ(map[0].direction, U);
    EXPECT_EQ(map[1].cell, Cell(3, 6));
    EXPECT_EQ(map[1].direction, L);
}

TEST(PipeTest, ConnectionCoordinatesEmptyForAZeroLengthJoint) {
    const Pipe pipe = MakePipe(Cell(2, 2), {U, Vector2::zero()});
    EXPECT_TRUE(pipe.ConnectionCoordinates().empty());
}

TEST(PipeTest, JointListRefusesAFifthJoint) {
    Pipe pipe = MakePipe(Cell(0, 0), {U, D, L, R});
    EXPECT_THROW(pipe.AddJoint({1.0f, 1.0f}), std::length_error);
    EXPECT_EQ(pipe.GetJointsCount(), 4);
}

}  // namespace
}  // namespace aq
