#include "play/pipe_behaviour.hpp"

#include <cmath>
#include <cstdlib>

#include "platform/engine/game_object.hpp"
#include "platform/engine/transform.hpp"
#include "platform/engine/tween.hpp"
#include "platform/render/sprite_renderer.hpp"
#include "puzzle/ext_vectror2.hpp"
#include "puzzle/pipe.hpp"

namespace aq {

namespace {

// Straight pieces, crossing straights and ends point along their first direction only: two
// opposite directions would sum to nothing.
bool FirstDirectionOnly(GameTypes::PipeType type) {
    using T = GameTypes::PipeType;
    return type == T::LINE || type == T::CROSS_TWO_PIPES || type == T::END;
}

template <class Range>
Vector2 SumOfFirst(const Range& directions, std::size_t count) {
    Vector2 sum;
    std::size_t i = 0;
    for (const Vector2& d : directions) {
        if (i++ == count) {
            break;
        }
        sum += d;
    }
    return sum;
}

}  // namespace

void PipeBehaviour::Awake() {
    if (!thisTransform) {
        thisTransform = transform();
    }
    if (!thisGameObject) {
        thisGameObject = gameObject();
    }
}

GameObject* PipeBehaviour::TweenTarget() const {
    return thisGameObject ? thisGameObject : gameObject();
}

void PipeBehaviour::OnAfterDeserialize() {
    sprites.Clear();
    for (const SpriteType& s : _sprites) {
        sprites.Add(s.type, s);
    }
    pipePrefabsDictionary.Clear();
    for (const BlockPipePrefab& p : pipePrefabs) {
        pipePrefabsDictionary.Add(p.type, p);
    }
}

void PipeBehaviour::DefinePipeType() {
    OnAfterDeserialize();
    if (!pipeBlock) {
        return;
    }
    pipeBlock->DefinePipeType();
    pipeType = pipeBlock->pipeType;
    graphicDirections.clear();
    wetShown_ = 0;
    ownPicture_ = 0;
    const SpriteType* pictures = sprites.Find(pipeType);
    for (std::size_t i = 0; i < pipeBlock->pipesList.size(); ++i) {
        // Scene loading makes sure every shape has its pictures; a slot without one keeps the
        // template's state rather than showing a wrong picture.
        graphicDirections.push_back(pictures ? std::span<const Vector2>(pictures->direction)
                                             : std::span<const Vector2>());
        if (!pictures || i >= pictures->sprite.size() || i >= spritesGraphic.size() ||
            !spritesGraphic[i]) {
            continue;
        }
        spritesGraphic[i]->SetSprite(pictures->sprite[i]);
        spritesGraphic[i]->gameObject()->SetActive(true);
    }
}

void PipeBehaviour::ShowWater(std::size_t slot, bool wet, Color water) {
    if (slot >= spritesGraphic.size() || !spritesGraphic[slot]) {
        return;
    }
    SpriteRenderer* picture = spritesGraphic[slot];
    picture->color = wet ? water : Color::white();
    const auto bit = static_cast<uint8_t>(1u << slot);
    if (((wetShown_ & bit) != 0) == wet || (ownPicture_ & bit) != 0) {
        return;
    }
    const SpriteType* pictures = sprites.Find(pipeType);
    if (!pictures || slot >= pictures->wetSprite.size() || slot >= pictures->sprite.size()) {
        return;
    }
    // Assigned rather than set anew, so that the picture's name reuses its storage: a tap can
    // wet or dry a long run of pipes.
    const Sprite& shown = wet ? pictures->wetSprite[slot] : pictures->sprite[slot];
    picture->sprite = shown;
    picture->size = shown.size;
    wetShown_ = static_cast<uint8_t>(wet ? wetShown_ | bit : wetShown_ & ~bit);
}

void PipeBehaviour::SetOwnPicture(std::size_t slot, Sprite picture) {
    if (slot >= spritesGraphic.size() || !spritesGraphic[slot]) {
        return;
    }
    spritesGraphic[slot]->SetSprite(std::move(picture));
    ownPicture_ = static_cast<uint8_t>(ownPicture_ | (1u << slot));
    wetShown_ = static_cast<uint8_t>(wetShown_ & ~(1u << slot));
}

void PipeBehaviour::FillDecoy(PipeBlock& block, const SharedList<BlockPipePrefab>& catalogue,
                              RandomSource& random) {
    block.ClearPipes();
    if (catalogue.empty()) {
        return;
    }
    const int32_t a = random.Range(0, static_cast<int32_t>(catalogue.size()));
    for (const PipeStruct& pipeStruct : catalogue[static_cast<std::size_t>(a)].pipes) {
        Pipe pipe;
        for (const Vector2& d : pipeStruct.directions) {
            pipe.jointDirection.push_back(d);
        }
        pipe.position = block.position;
        block.AddPipe(pipe);
    }
}

void PipeBehaviour::SetRandomBlock() {
    if (!pipeBlock) {
        return;
    }
    FillDecoy(*pipeBlock, pipePrefabs, EngineRandom());
    DefinePipeType();
}

void PipeBehaviour::RotateGraphic() {
    if (!pipeBlock) {
        return;
    }
    const bool firstOnly = FirstDirectionOnly(pipeType);
    const std::size_t count = pipeBlock->pipesList.size();
    for (std::size_t i = 0; i < count; ++i) {
        if (i >= spritesTransform.size() || i >= graphicDirections.size() || !spritesTransform[i]) {
            continue;
        }
        const Pipe::JointList& joints = pipeBlock->pipesList[i].jointDirection;
        const Vector2 j = SumOfFirst(joints, firstOnly ? 1 : joints.size());
        const std::span<const Vector2> drawn = graphicDirections[i];
        const Vector2 d = SumOfFirst(drawn, firstOnly ? 1 : drawn.size());
        // A zero sum (a full cross) looks the same at every quarter turn: no turn.
        spritesTransform[i]->SetLocalRotation(Rotation::FromToZ(d, j));
    }
}

void PipeBehaviour::AutoRotateGraphic() {
    RotateGraphic();
}

void PipeBehaviour::RandomRotate() {
    // Each tile draws from its own generator; the clock is mixed with a process-wide counter,
    // so tiles made in the same instant still draw independently.
    Random random = Random::FromClock();
    RandomRotate(random);
}

void PipeBehaviour::RandomRotate(RandomSource& random) {
    const int32_t k = random.Range(0, 5);
    rotatedAngle = -90 * k;
    if (pipeBlock) {
        pipeBlock->RotatePipes(rotatedAngle);
    }
    if (thisTransform) {
        thisTransform->SetLocalRotation(Rotation::Euler(static_cast<float>(rotatedAngle)));
    }
}

void PipeBehaviour::RotatePipe() {
    int32_t angle = rotatedAngle - 90;
    if (std::abs(rotatedAngle) == 360) {
        rotatedAngle = 0;
        angle = -90;
    }
    rotatedAngle = angle;
    if (pipeBlock) {
        pipeBlock->RotatePipes(-90);
    }
    GameObject* target = TweenTarget();
    Tween::Stop(target);
    Tween::RotateTo(
        target, {.z = static_cast<float>(rotatedAngle), .islocal = true, .time = kTapTurnSeconds});
}

void PipeBehaviour::RotatePipeBack() {
    // From 0 the next turn back is -270: the angle stays in the range the scramble uses.
    rotatedAngle = rotatedAngle >= 0 ? -270 : rotatedAngle + 90;
    if (pipeBlock) {
        pipeBlock->RotatePipes(90);
    }
    GameObject* target = TweenTarget();
    Tween::Stop(target);
    Tween::RotateTo(
        target, {.z = static_cast<float>(rotatedAngle), .islocal = true, .time = kTapTurnSeconds});
}

void PipeBehaviour::SetLocked(bool locked) {
    locked_ = locked;
    if (!lockMark) {
        return;
    }
    lockMark->SetActive(locked);
    if (locked) {
        // The tile does not turn while locked: the mark is turned against it once.
        const auto turn = static_cast<float>(-rotatedAngle);
        const float corner = 0.3f * static_cast<float>(blockSize) / 100.0f;
        const float rad = turn * 0.017453292519943295f;
        lockMark->transform()->SetLocalPosition({corner * (std::cos(rad) - std::sin(rad)),
                                                 corner * (std::sin(rad) + std::cos(rad)), 0.0f});
        lockMark->transform()->SetLocalRotation(Rotation::Euler(turn));
    }
}

void PipeBehaviour::RotatePipeToZero() {
    SetLocked(false);
    const int32_t a = rotatedAngle;
    rotatedAngle = 0;
    if (pipeBlock) {
        pipeBlock->RotatePipes(360 - a);
    }
    GameObject* target = TweenTarget();
    Tween::Stop(target);
    Tween::RotateTo(target, {.z = 0.0f, .islocal = true, .time = kHintTurnSeconds});
}

std::vector<Vector2> PipeBehaviour::ConnectionCoordinates(
    std::span<const Vector2> directions) const {
    std::vector<Vector2> cells;
    cells.reserve(directions.size());
    const Vector2 at = pipeBlock ? pipeBlock->position : Vector2{};
    const int32_t x = ExtVectror2::intX(at);
    const int32_t y = ExtVectror2::intY(at);
    for (const Vector2& d : directions) {
        cells.push_back({static_cast<float>(x + ExtVectror2::intX(d)),
                         static_cast<float>(y + ExtVectror2::intY(d))});
    }
    return cells;
}

}  // namespace aq
