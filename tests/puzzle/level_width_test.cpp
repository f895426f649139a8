#include "puzzle/level_width.hpp"

#include <gtest/gtest.h>

namespace aq {
namespace {

TEST(LevelWidthTest, StepsUpAtTheDocumentedLevels) {
    const struct {
        int32_t level;
        int32_t width;
    } cases[] = {
        {1, 3},    {2, 3},    {3, 5},    {5, 5},     {6, 5},    {90, 5},
        {91, 7},   {160, 7},  {161, 9},  {250, 9},   {251, 11}, {360, 11},
        {361, 13}, {490, 13}, {491, 13}, {3048, 13}, {0, 3},    {-4, 3},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(LevelWidth(c.level), c.width) << "level " << c.level;
    }
}

TEST(LevelWidthTest, AlwaysOddAndNeverShrinks) {
    int32_t previous = 3;
    for (int32_t level = 1; level <= 3048; ++level) {
        const int32_t w = LevelWidth(level);
        EXPECT_EQ(w % 2, 1) << level;
        EXPECT_GE(w, previous) << level;
        previous = w;
    }
}

}  // namespace
}  // namespace aq
