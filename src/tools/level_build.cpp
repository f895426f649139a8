/*
 * Generates a level's field repeatably from its number, then settles each cell's shape.
 */
#include "tools/level_build.hpp"

#include "platform/base/random.hpp"
#include "puzzle/level_width.hpp"

namespace aq::cli {

void BuildLevel(CreateLevel& level, int32_t levelNumber, int32_t height) {
    // Seeding comes before generation, so earlier use of the shared generator has no effect.
    EngineRandom().InitState(static_cast<uint64_t>(levelNumber));
    level.CreateLevelField(LevelWidth(levelNumber), height);
    DefineShapes(CreateLevel::fieldArr);
}

void DefineShapes(FieldArr& field) {
    for (PipeBlock& block : field) {
        block.DefinePipeType();
    }
}

}  // namespace aq::cli
