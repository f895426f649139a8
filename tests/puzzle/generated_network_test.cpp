// Properties every generated level must have, whatever the seed and the field size.

#include <gtest/gtest.h>

#include <algorithm>

#include "platform/base/random.hpp"
#include "puzzle/create_level.hpp"
#include "puzzle/level_width.hpp"
#include "puzzle/water_flood.hpp"
#include "puzzle_fixture.hpp"

namespace aq {
namespace {

using PT = GameTypes::PipeType;

TEST(GeneratedNetworkTest, UnscrambledNetworkIsCompleteAndConsistent) {
    WaterFlood flood;
    for (int32_t levelNumber = 1; levelNumber <= 3048; levelNumber += 37) {
        for (int32_t height : {3, 5, 15, 27}) {
            SCOPED_TRACE(testing::Message() << "level " << levelNumber << " height " << height);
            const int32_t width = LevelWidth(levelNumber);
            EngineRandom().InitState(static_cast<uint64_t>(levelNumber));
            CreateLevel level;
            level.CreateLevelField(width, height);

            std::size_t pipes = 0;
            int32_t singleJointCells = 0;
            std::vector<Vector2> withPipes;
            for (PipeBlock& block : CreateLevel::fieldArr) {
                block.DefinePipeType();
                pipes += block.pipesList.size();
                if (!block.pipesList.empty()) {
                    withPipes.push_back(block.position);
                }
                if (block.pipesList.size() == 1 && block.pipesList[0].GetJointsCount() == 1) {
                    ++singleJointCells;
                }
                // Never a shape the generator does not make; a two-pipe cell has two bends
                // or two lines.
                EXPECT_NE(block.pipeType, PT::CROSS);
                EXPECT_NE(block.pipeType, PT::START);
                if (block.pipesList.size() == 2) {
                    EXPECT_EQ(block.pipesList[0].GetJointsCount(), 2);
                    EXPECT_EQ(block.pipesList[1].GetJointsCount(), 2);
                }
                // A cell with both coordinates odd lies between no two node cells.
                const int x = static_cast<int>(block.position.x);
                const int y = static_cast<int>(block.position.y);
                if (x % 2 == 1 && y % 2 == 1) {
                    EXPECT_TRUE(block.pipesList.empty());
                }
            }
            EXPECT_EQ(singleJointCells, level.ends);

            const FloodResult& r = flood.Run(CreateLevel::fieldArr, level.startPos);
            EXPECT_TRUE(r.pipeHoles.empty());
            EXPECT_EQ(r.endComplete, level.ends);
            EXPECT_EQ(r.checkedPipes.size(), pipes) << "water reaches every pipe";

            // The hint order starts at the source and lists exactly the cells with pipes.
            ASSERT_FALSE(level.pipesListToCheck.empty());
            EXPECT_EQ(level.pipesListToCheck.front(), level.startPos);
            for (const Vector2& cell : withPipes) {
                EXPECT_NE(
                    std::find(level.pipesListToCheck.begin(), level.pipesListToCheck.end(), cell),
                    level.pipesListToCheck.end());
            }
            for (const Vector2& cell : level.pipesListToCheck) {
                EXPECT_FALSE(
                    CreateLevel::fieldArr[static_cast<int>(cell.x)][static_cast<int>(cell.y)]
                        .pipesList.empty());
            }
            // The start cell holds one pipe with one joint.
            const PipeBlock& start = CreateLevel::fieldArr[static_cast<int>(level.startPos.x)]
                                                          [static_cast<int>(level.startPos.y)];
            ASSERT_EQ(start.pipesList.size(), 1u);
            EXPECT_EQ(start.pipesList[0].GetJointsCount(), 1);
            // The start cell is no longer free.
            EXPECT_EQ(std::find(level.freeArr.begin(), level.freeArr.end(), level.startPos),
                      level.freeArr.end());
        }
    }
}

}  // namespace
}  // namespace aq
