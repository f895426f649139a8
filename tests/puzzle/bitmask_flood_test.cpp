// The benchmarks' yardstick for the water check must wet as many pipes as the check itself, or
// the ratio between them would measure different work.

#include "bitmask_flood.hpp"

#include <gtest/gtest.h>

#include <vector>

#include "platform/base/random.hpp"
#include "puzzle/create_level.hpp"
#include "puzzle/ext_vectror2.hpp"
#include "puzzle/water_flood.hpp"

namespace aq {
namespace {

TEST(BitmaskFloodTest, WetsAsManyPipesAsTheWaterCheck) {
    struct Case {
        int seed;
        int width;
        int height;
        bool scrambled;
    };
    const Case cases[] = {{3000, 13, 27, false}, {3000, 13, 27, true}, {1, 7, 15, false},
                          {2, 7, 15, true},      {361, 13, 41, false}, {1000, 11, 27, true},
                          {3048, 13, 27, true},  {17, 3, 3, false}};
    WaterFlood flood;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "seed " << c.seed << ", " << c.width << "x" << c.height
                                        << (c.scrambled ? ", scrambled" : ""));
        EngineRandom().InitState(static_cast<uint64_t>(c.seed));
        CreateLevel level;
        level.CreateLevelField(c.width, c.height);
        Random scramble(static_cast<uint64_t>(c.seed) * 7919u);
        for (PipeBlock& block : CreateLevel::fieldArr) {
            block.DefinePipeType();
            if (c.scrambled) {
                block.RotatePipes(-90 * scramble.Range(0, 4));
            }
        }
        const bench::BitmaskField field = bench::ToBitmaskField(CreateLevel::fieldArr);
        std::vector<uint8_t> wet(field.cells.size());
        std::vector<uint32_t> stack(2 * field.cells.size());
        const int32_t wetPipes =
            bench::BitmaskFlood(field, ExtVectror2::intX(level.startPos),
                                ExtVectror2::intY(level.startPos), wet.data(), stack.data());
        EXPECT_EQ(static_cast<std::size_t>(wetPipes),
                  flood.Run(CreateLevel::fieldArr, level.startPos).checkedPipes.size());
    }
}

}  // namespace
}  // namespace aq
