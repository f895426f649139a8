#include "puzzle/ext_vectror2.hpp"
#include "puzzle/ext_vectror3.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "puzzle/grid.hpp"
#include "puzzle_fixture.hpp"

namespace aq {
namespace {

TEST(ExtVectror2Test, RoundsHalfToEven) {
    const struct {
        float in;
        int32_t out;
    } cases[] = {
        {0.5f, 0},
        {1.5f, 2},
        {2.5f, 2},
        {-0.5f, 0},
        {-1.5f, -2},
        {-2.5f, -2},
        {3.0f, 3},
        {-4.0f, -4},
        {0.49999997f, 0},
        {0.99999994f, 1},
        {-0.0f, 0},
        {2.51f, 3},
        {-2.51f, -3},
        {12.0f, 12},
        {16777216.0f, 16777216},
        {1e10f, std::numeric_limits<int32_t>::max()},
        {-1e10f, std::numeric_limits<int32_t>::min()},
        {std::numeric_limits<float>::quiet_NaN(), 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ExtVectror2::intX({c.in, 7.0f}), c.out) << c.in;
        EXPECT_EQ(ExtVectror2::intY({7.0f, c.in}), c.out) << c.in;
    }
}

TEST(ExtVectror2Test, TruncationDiffersFromRoundingJustBelowOne) {
    EXPECT_EQ(static_cast<int32_t>(0.99999994f), 0);
    EXPECT_EQ(ExtVectror2::intX({0.99999994f, 0.0f}), 1);
}

TEST(ExtVectror2Test, DirectionIsTheUnitVectorBetweenCells) {
    using namespace fixture;
    EXPECT_EQ(ExtVectror2::Direction(Cell(2, 4), Cell(2, 6)), U);
    EXPECT_EQ(ExtVectror2::Direction(Cell(4, 0), Cell(2, 0)), L);
    EXPECT_EQ(ExtVectror2::Direction(Cell(3, 3), Cell(3, 2)), D);
    EXPECT_EQ(ExtVectror2::Direction(Cell(0, 0), Cell(1, 0)), R);
}

TEST(ExtVectror3Test, IntVectorBringsATurnedDirectionBackExactly) {
    const Vector3 v = ExtVectror3::intVector({-0.00000004f, 0.99999994f, 0.0f});
    EXPECT_EQ(v, Vector3(0.0f, 1.0f, 0.0f));
    EXPECT_FALSE(std::signbit(v.x)) << "a zero component comes back as +0";
    EXPECT_EQ(ExtVectror3::intVector({2.5f, -1.5f, 0.5f}), Vector3(2.0f, -2.0f, 0.0f));
    EXPECT_FALSE(std::signbit(ExtVectror3::intVector({-0.0f, 0.0f, 0.0f}).x));
}

TEST(GridTest, NegativeZeroEqualsZeroForMembershipAndRemoval) {
    SmallList<Vector2, 4> list{fixture::D, fixture::R};
    const Vector2 minusDown{-0.0f, -1.0f};
    EXPECT_TRUE(list.Contains(minusDown));
    EXPECT_TRUE(list.Remove(minusDown));
    EXPECT_EQ(list.size(), 1u);
    EXPECT_EQ(Vector2Hash{}(Vector2{-0.0f, 1.0f}), Vector2Hash{}(Vector2{0.0f, 1.0f}));
}

TEST(GridTest, DirectionsInGeneratorOrder) {
    using namespace fixture;
    EXPECT_EQ(kDirections[0], D);
    EXPECT_EQ(kDirections[1], R);
    EXPECT_EQ(kDirections[2], U);
    EXPECT_EQ(kDirections[3], L);
    EXPECT_TRUE(IsNodeCell(0, 0));
    EXPECT_TRUE(IsNodeCell(4, 2));
    EXPECT_FALSE(IsNodeCell(1, 2));
    EXPECT_FALSE(IsNodeCell(2, 3));
}

}  // namespace
}  // namespace aq
