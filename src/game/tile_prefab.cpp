#include "game/tile_prefab.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>

#include "game/scene_config.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/game_object.hpp"
#include "platform/engine/tap_control.hpp"
#include "platform/engine/transform.hpp"
#include "platform/render/sprite_renderer.hpp"
#include "play/level_manager.hpp"
#include "play/pipe_behaviour.hpp"
#include "screens/audio_manager.hpp"

namespace aq {

Prefab MakeTilePrefab(const SceneConfig& config, LevelManager* levelManager, AudioManager* audio) {
    const SharedList<PipeBehaviour::SpriteType> sprites(config.sprites);
    const SharedList<PipeBehaviour::BlockPipePrefab> decoys(config.pipePrefabs);
    std::size_t slots = 2;  // the network puts at most two pipes in a cell
    for (const auto& set : config.pipePrefabs) {
        slots = std::max(slots, set.pipes.size());
    }
    slots = std::min(slots, PipeBlock::kMaxPipes);
    const float cell = config.cellSize;
    const auto blockSize = static_cast<int32_t>(std::lround(cell * 100.0f));
    const Sprite face{config.tileFace, {cell, cell}, {0.5f, 0.5f}};
    const Sprite lockMark{"art/pipes/lock_mark.svg", {cell * 0.42f, cell * 0.42f}, {0.5f, 0.5f}};

    return [=](Engine& engine) {
        static constexpr std::array<const char*, PipeBlock::kMaxPipes> kSlotNames = {
            "Sprite 0", "Sprite 1", "Sprite 2", "Sprite 3"};
        GameObject* root = engine.CreateObject("Pipe");
        auto* tile = root->AddComponent<PipeBehaviour>();
        tile->thisTransform = root->transform();
        tile->thisGameObject = root;
        tile->blockSize = blockSize;
        tile->_sprites = sprites;
        tile->pipePrefabs = decoys;

        // The face is square, so it can turn with the tile: it sits on the tile's own object,
        // which saves an object per cell on every level start.
        root->AddComponent<SpriteRenderer>()->SetSprite(face);
        tile->spriteGameObject = root;

        tile->spritesTransform.reserve(slots);
        tile->spritesGraphic.reserve(slots);
        for (std::size_t i = 0; i < slots; ++i) {
            GameObject* slot = engine.CreateObject(kSlotNames[i], root->transform());
            auto* picture = slot->AddComponent<SpriteRenderer>();
            picture->sortingOrder = 1 + static_cast<int>(i);
            slot->SetActive(false);
            tile->spritesTransform.push_back(slot->transform());
            tile->spritesGraphic.push_back(picture);
        }

        // Above every pipe picture; hidden until the tile is locked.
        GameObject* lock = engine.CreateObject("Lock", root->transform());
        auto* lockPicture = lock->AddComponent<SpriteRenderer>();
        lockPicture->SetSprite(lockMark);
        lockPicture->sortingOrder = 1 + static_cast<int>(PipeBlock::kMaxPipes);
        lock->SetActive(false);
        tile->lockMark = lock;

        auto* tap = root->AddComponent<TapControl>();
        tap->size = {cell, cell};
        tap->onClick.AddListener([tile, levelManager, audio] {
            if (tile->locked()) {
                return;
            }
            tile->RotatePipe();
            if (levelManager) {
                levelManager->moves.Turned(*tile);
                levelManager->CheckLevelComplete();
            }
            if (audio) {
                audio->PlayPipeSound();
            }
        });
        tap->onHold.AddListener([tile] { tile->SetLocked(!tile->locked()); });
        root->SetLayerRecursively(kFieldLayer);
        return root;
    };
}

}  // namespace aq
