#include "tools/level_decoys.hpp"

#include "game/scene_config.hpp"
#include "platform/base/random.hpp"
#include "play/pipe_behaviour.hpp"

namespace aq::cli {

void AddDecoys(FieldArr& field) {
    const SharedList<PipeBehaviour::BlockPipePrefab> catalogue(LoadSceneConfig().pipePrefabs);
    // The field is stored column by column, bottom to top: the order the tiles are made in.
    for (PipeBlock& block : field) {
        if (block.pipeType == GameTypes::PipeType::EMPTY) {
            PipeBehaviour::FillDecoy(block, catalogue, EngineRandom());
            block.DefinePipeType();
        }
    }
}

}  // namespace aq::cli
