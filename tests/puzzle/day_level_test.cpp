// The calendar the level of the day counts with, and which level each date names.

#include "puzzle/day_level.hpp"

#include <gtest/gtest.h>

#include <set>

#include "puzzle/level_width.hpp"

namespace aq {
namespace {

constexpr int32_t kMaxLevels = 3048;

TEST(CivilDateTest, CountsDaysFromTheEpochBothWays) {
    const struct {
        CivilDate date;
        int64_t days;
    } cases[] = {
        {{1970, 1, 1}, 0},      {{1969, 12, 31}, -1},  {{2000, 3, 1}, 11017},
        {{2024, 2, 29}, 19782}, {{2027, 1, 2}, 20820}, {{9999, 12, 31}, 2932896},
        {{1, 1, 1}, -719162},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(DaysSinceEpoch(c.date), c.days) << IsoDateText(c.date);
        EXPECT_EQ(DateFromDays(c.days), c.date) << c.days;
    }
    for (int64_t days = -800; days < 60000; days += 7) {
        const CivilDate date = DateFromDays(days);
        ASSERT_TRUE(IsValidDate(date)) << days;
        ASSERT_EQ(DaysSinceEpoch(date), days);
        ASSERT_EQ(ParseIsoDate(IsoDateText(date)), date);
    }
}

TEST(CivilDateTest, ReadsOnlyDatesThatExistWrittenInFull) {
    EXPECT_EQ(ParseIsoDate("2027-01-02"), (CivilDate{2027, 1, 2}));
    EXPECT_EQ(ParseIsoDate("2024-02-29"), (CivilDate{2024, 2, 29}));
    for (const char* bad :
         {"", "2027-1-2", "2027-01-02 ", "2027/01/02", "2023-02-29", "1900-02-29", "2027-13-01",
          "2027-04-31", "0000-01-01", "+027-01-02", "2027-00-10", "20270102"}) {
        EXPECT_FALSE(ParseIsoDate(bad)) << bad;
    }
}

// Fixed forever: a player's "level of the day 2027-01-02" must be everyone's, on every build.
TEST(DayLevelTest, EachDateNamesTheSameLevelOnEveryBuild) {
    const struct {
        CivilDate date;
        int32_t level;
    } cases[] = {
        {{2027, 1, 2}, 616},
        {{2027, 1, 3}, 2430},
        {{2026, 12, 31}, 968},
        {{2030, 6, 15}, 2484},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(DayLevelNumber(c.date, kMaxLevels), c.level) << IsoDateText(c.date);
    }
}

// A run of days as long as the list plays every 13-column level once; the next run plays them
// in another order.
TEST(DayLevelTest, ARunOfDaysPlaysEveryWidestLevelOnce) {
    std::set<int32_t> widest;
    for (int32_t n = 1; n <= kMaxLevels; ++n) {
        if (LevelWidth(n) == kDayLevelWidth) {
            widest.insert(n);
        }
    }
    ASSERT_GT(widest.size(), 2000u);
    const auto count = static_cast<int64_t>(widest.size());
    // The run that holds 2027-01-02, from its first day.
    const int64_t first = DaysSinceEpoch({2027, 1, 2}) / count * count;
    std::set<int32_t> played;
    int sameInNextRun = 0;
    for (int64_t d = first; d < first + count; ++d) {
        const int32_t level = DayLevelNumber(DateFromDays(d), kMaxLevels);
        ASSERT_TRUE(widest.count(level)) << IsoDateText(DateFromDays(d)) << ": " << level;
        played.insert(level);
        sameInNextRun += level == DayLevelNumber(DateFromDays(d + count), kMaxLevels) ? 1 : 0;
    }
    EXPECT_EQ(played, widest);
    EXPECT_LT(sameInNextRun, 10);
}

TEST(DayLevelTest, NoWidestLevelsNoLevelOfTheDay) {
    EXPECT_EQ(DayLevelNumber({2027, 1, 2}, 300), 0);
    EXPECT_NE(DayScrambleSeed({2027, 1, 2}), DayScrambleSeed({2027, 1, 3}));
}

}  // namespace
}  // namespace aq
