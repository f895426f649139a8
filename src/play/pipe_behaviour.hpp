#pragma once
// The on-screen tile of one grid cell. It binds the cell's model to pictures, keeps the tile's
// turn in step with the model, scrambles itself when made, turns a quarter turn clockwise on a
// tap and back to the solved orientation for a hint. A cell the generator left empty becomes
// a decoy: a pipe set from the tile's catalogue, written into the cell model so the water
// check treats it like any other pipe.
//
// Angles turn counter-clockwise on screen for positive values, as the pipes turn.

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "platform/base/math.hpp"
#include "platform/base/random.hpp"
#include "platform/draw/sprite.hpp"
#include "platform/engine/component.hpp"
#include "play/shared_list.hpp"
#include "puzzle/game_types.hpp"
#include "puzzle/pipe_block.hpp"
#include "puzzle/small_list.hpp"

namespace aq {

class GameObject;
class SpriteRenderer;
class Transform;

class PipeBehaviour : public Component {
  public:
    using PipeType = GameTypes::PipeType;

    // The joint directions of one pipe.
    struct PipeStruct {
        std::vector<Vector2> directions;
    };
    // One pipe set a decoy cell can receive, one PipeStruct per pipe.
    struct BlockPipePrefab {
        PipeType type = PipeType::EMPTY;
        std::vector<PipeStruct> pipes;
    };
    // The pictures of one cell shape: entry i shows pipe i; `direction` lists the directions
    // those pictures draw when unrotated. `wetSprite`, when given, has an entry for each of
    // `sprite`: pipe i's picture while water runs in it (drawn the same way, the water seen
    // inside), so that wet differs from dry in shape and not by colour alone.
    struct SpriteType {
        PipeType type = PipeType::EMPTY;
        std::vector<Sprite> sprite;
        std::vector<Vector2> direction;
        std::vector<Sprite> wetSprite;
    };

    // A map keyed by pipe type whose values point into a catalogue list. Adding a type that is
    // already there keeps the first entry; scene loading rejects such catalogues.
    template <class V>
    class TypeMap {
      public:
        void Clear() { entries_.fill(nullptr); }
        bool Add(PipeType type, const V& value) {
            const auto i = Index(type);
            if (i >= entries_.size() || entries_[i]) {
                return false;
            }
            entries_[i] = &value;
            return true;
        }
        // Null when the type has no entry.
        const V* Find(PipeType type) const {
            const auto i = Index(type);
            return i < entries_.size() ? entries_[i] : nullptr;
        }
        bool ContainsKey(PipeType type) const { return Find(type) != nullptr; }
        std::size_t Count() const {
            std::size_t n = 0;
            for (const V* v : entries_) {
                n += v ? 1 : 0;
            }
            return n;
        }

      private:
        static std::size_t Index(PipeType type) { return static_cast<std::size_t>(type); }
        std::array<const V*, 9> entries_{};
    };

    // Set by the level controller when the tile is made.
    PipeBlock* pipeBlock = nullptr;
    // Placed, parented and turned by the level controller and RandomRotate.
    Transform* thisTransform = nullptr;
    PipeType pipeType = PipeType::LINE;
    // The target of the turning tweens. Defaults to the tile's own object.
    GameObject* thisGameObject = nullptr;
    GameObject* spriteGameObject = nullptr;
    // Picture slot i shows pipe i of the cell.
    std::vector<Transform*> spritesTransform;
    std::vector<SpriteRenderer*> spritesGraphic;
    // Cell pitch in hundredths of a world unit.
    int32_t blockSize = 100;
    // Per pipe slot, the directions its picture draws unrotated (views into `_sprites`).
    SmallList<std::span<const Vector2>, PipeBlock::kMaxPipes> graphicDirections;
    // The current scramble angle: 0, -90, -180, -270 or -360.
    int32_t rotatedAngle = 0;
    // The decoy catalogue.
    SharedList<BlockPipePrefab> pipePrefabs;
    TypeMap<BlockPipePrefab> pipePrefabsDictionary;
    // The picture catalogue.
    SharedList<SpriteType> _sprites;
    TypeMap<SpriteType> sprites;

    // Rebuilds the two maps from the two lists.
    void OnAfterDeserialize();
    // Takes the shape from the model and shows its pictures.
    void DefinePipeType();
    // Makes the tile a decoy with a pipe set drawn from the engine's seeded generator.
    void SetRandomBlock();
    // Turns each picture slot onto its pipe; runs on the unscrambled model.
    void RotateGraphic();
    void AutoRotateGraphic();
    // The scramble: a turn of 0, 1, 2, 3 or 4 quarter turns clockwise, model and picture at once.
    void RandomRotate();
    // The same, drawn from `random` (the level of the day's, seeded from its date).
    void RandomRotate(RandomSource& random);
    // A tap: the model turns a quarter turn clockwise at once, the picture follows in 0.1 s.
    void RotatePipe();
    // A hint: the model turns back to its generated orientation, the picture follows in 0.2 s.
    // A locked tile is unlocked.
    void RotatePipeToZero();
    // An undo: the model turns a quarter turn counter-clockwise at once, the picture follows
    // in 0.1 s.
    void RotatePipeBack();

    // The water check's verdict on pipe `slot`: its picture is tinted with `water` and shows
    // its wet picture while wet, white and dry otherwise. Only a change of state sets a picture.
    void ShowWater(std::size_t slot, bool wet, Color water);
    // A picture of the tile's own for `slot` in place of the catalogue's (the source's): shown
    // wet and dry alike, tinted by the water check, until DefinePipeType.
    void SetOwnPicture(std::size_t slot, Sprite picture);

    // A locked tile ignores taps; its mark (a child of the tile, shown while locked) stands
    // upright in the cell's top right corner whatever the tile's turn.
    bool locked() const { return locked_; }
    void SetLocked(bool locked);
    GameObject* lockMark = nullptr;
    // The neighbouring cells the given directions open onto from this tile's cell.
    std::vector<Vector2> ConnectionCoordinates(std::span<const Vector2> directions) const;

    // The decoy itself, shared with the tools so that they show the decoys the game makes:
    // empties the block and adds a copy of a set drawn from `random` (one draw). An empty
    // catalogue leaves the block empty and draws nothing.
    static void FillDecoy(PipeBlock& block, const SharedList<BlockPipePrefab>& catalogue,
                          RandomSource& random);

    // The tap and hint tween durations.
    static constexpr float kTapTurnSeconds = 0.1f;
    static constexpr float kHintTurnSeconds = 0.2f;

  protected:
    void Awake() override;

  private:
    GameObject* TweenTarget() const;

    bool locked_ = false;
    // Per slot, one bit: the slot shows its wet picture; the slot shows a picture of its own.
    uint8_t wetShown_ = 0;
    uint8_t ownPicture_ = 0;
    static_assert(PipeBlock::kMaxPipes <= 8, "a bit per slot");
};

}  // namespace aq
