#include "platform/base/random.hpp"

#include <gtest/gtest.h>

#include <set>
#include <vector>

namespace aq {
namespace {

// The reference sequence of xoshiro128** from the state {1, 2, 3, 4}.
TEST(RandomTest, MatchesXoshiro128StarStarReference) {
    Random r = Random::FromState(1, 2, 3, 4);
    const uint32_t expected[] = {11520u, 0u, 5927040u, 70819200u, 2031721883u, 1637235492u};
    for (uint32_t e : expected) {
        EXPECT_EQ(r.NextU32(), e);
    }
}

// Pins the seeding and the range reduction: changing either changes every level.
TEST(RandomTest, GoldenDrawsPerSeed) {
    struct Case {
        uint64_t seed;
        uint32_t raw[3];
        int32_t range9[8];
    };
    const Case cases[] = {
        {0, {3737715805u, 2584255861u, 2876756834u}, {7, 5, 6, 6, 3, 3, 6, 5}},
        {1, {1695105466u, 1423115009u, 634581793u}, {3, 2, 1, 2, 1, 8, 7, 5}},
        {12, {2675485186u, 2097399720u, 1206895224u}, {5, 4, 2, 8, 0, 3, 1, 3}},
        {3048, {1758708068u, 331658723u, 1333213408u}, {3, 0, 2, 6, 6, 0, 0, 7}},
    };
    for (const Case& c : cases) {
        Random raw(c.seed);
        for (uint32_t e : c.raw) {
            EXPECT_EQ(raw.NextU32(), e) << "seed " << c.seed;
        }
        Random ranged(c.seed);
        for (int32_t e : c.range9) {
            EXPECT_EQ(ranged.Range(0, 9), e) << "seed " << c.seed;
        }
    }
    EXPECT_FLOAT_EQ(Random(0).Value(), 0.870254755f);
}

TEST(RandomTest, ReseedingRepeatsTheSequence) {
    Random a(77);
    const int32_t first = a.Range(0, 1000);
    a.Range(0, 1000);
    a.InitState(77);
    EXPECT_EQ(a.Range(0, 1000), first);
}

TEST(RandomTest, IntegerRangeIncludesLowerAndExcludesUpper) {
    Random r(5);
    std::set<int32_t> seen;
    for (int i = 0; i < 2000; ++i) {
        const int32_t v = r.Range(-2, 3);
        ASSERT_GE(v, -2);
        ASSERT_LT(v, 3);
        seen.insert(v);
    }
    EXPECT_EQ(seen.size(), 5u);
    EXPECT_EQ(r.Range(4, 4), 4);
    EXPECT_EQ(r.Range(4, 1), 4);
    const int32_t wide = r.Range(INT32_MIN, INT32_MAX);
    EXPECT_LT(wide, INT32_MAX);
}

TEST(RandomTest, FloatsStayInsideTheirShapes) {
    Random r(9);
    for (int i = 0; i < 1000; ++i) {
        const float v = r.Value();
        ASSERT_GE(v, 0.0f);
        ASSERT_LT(v, 1.0f);
        const float f = r.Range(2.0f, 3.0f);
        ASSERT_GE(f, 2.0f);
        ASSERT_LT(f, 3.0f);
        const Vector2 c = r.InsideUnitCircle();
        ASSERT_LT(c.x * c.x + c.y * c.y, 1.0f);
        const Vector3 s = r.InsideUnitSphere();
        ASSERT_LT(s.x * s.x + s.y * s.y + s.z * s.z, 1.0f);
    }
}

TEST(RandomTest, ColorHsvFollowsItsRanges) {
    Random r(3);
    for (int i = 0; i < 200; ++i) {
        const Color c = r.ColorHSV(0.0f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f, 0.5f, 0.5f);
        const float mx = std::max({c.r, c.g, c.b});
        const float mn = std::min({c.r, c.g, c.b});
        ASSERT_NEAR(mx, 1.0f, 1e-6f);  // value 1
        ASSERT_NEAR(mn, 0.0f, 1e-6f);  // saturation 1
        ASSERT_FLOAT_EQ(c.a, 0.5f);
    }
    const Color red = HsvToRgb(0.0f, 1.0f, 1.0f);
    EXPECT_EQ(red, (Color{1, 0, 0, 1}));
    const Color green = HsvToRgb(1.0f / 3.0f, 1.0f, 1.0f);
    EXPECT_NEAR(green.g, 1.0f, 1e-6f);
    EXPECT_NEAR(green.r, 0.0f, 1e-5f);
    const Color grey = HsvToRgb(0.7f, 0.0f, 0.5f);
    EXPECT_EQ(grey, (Color{0.5f, 0.5f, 0.5f, 1}));
}

TEST(RandomTest, ClockSeededGeneratorsMadeTogetherDiffer) {
    std::set<uint32_t> firsts;
    for (int i = 0; i < 64; ++i) {
        firsts.insert(Random::FromClock().NextU32());
    }
    EXPECT_EQ(firsts.size(), 64u);
}

TEST(RandomTest, APinnedClockRepeatsTheGeneratorsAndStillKeepsThemApart) {
    auto firstDraws = [] {
        std::vector<uint32_t> draws;
        for (int i = 0; i < 8; ++i) {
            draws.push_back(Random::FromClock().NextU32());
        }
        return draws;
    };
    std::vector<uint32_t> once;
    {
        const Random::ClockPin pin(42);
        once = firstDraws();
    }
    const Random::ClockPin pin(42);
    EXPECT_EQ(firstDraws(), once);
    EXPECT_EQ(std::set<uint32_t>(once.begin(), once.end()).size(), once.size());
}

TEST(ScriptedRandomTest, ReplaysAndFailsLoudly) {
    ScriptedRandom s({1, 0, 2});
    EXPECT_EQ(s.Range(0, 3), 1);
    EXPECT_EQ(s.Range(0, 1), 0);
    EXPECT_THROW(s.Range(0, 2), ScriptedRandomError);  // 2 is outside [0, 2)
    ScriptedRandom shortList({0});
    EXPECT_EQ(shortList.Range(0, 5), 0);
    try {
        shortList.Range(0, 5);
        FAIL() << "expected the list to run out";
    } catch (const ScriptedRandomError& e) {
        EXPECT_NE(std::string(e.what()).find("ran out"), std::string::npos);
    }
}

}  // namespace
}  // namespace aq
