#include "play/level_manager.hpp"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <unordered_set>

#include "persistence/day_record.hpp"
#include "persistence/saver_loader.hpp"
#include "platform/base/log.hpp"
#include "platform/base/random.hpp"
#include "platform/device/app_services.hpp"
#include "platform/engine/camera.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/event_channel.hpp"
#include "platform/engine/game_object.hpp"
#include "platform/engine/rect_transform.hpp"
#include "platform/engine/screen.hpp"
#include "platform/engine/transform.hpp"
#include "platform/render/sprite_renderer.hpp"
#include "play/field_zoom.hpp"
#include "play/pipe_behaviour.hpp"
#include "puzzle/day_level.hpp"
#include "puzzle/ext_vectror2.hpp"
#include "puzzle/fewest_turns.hpp"
#include "puzzle/game_types.hpp"
#include "puzzle/level_width.hpp"
#include "scenery/background.hpp"
#include "scenery/external_world_creator.hpp"
#include "scenery/fountaine_effect.hpp"
#include "scenery/ground.hpp"
#include "scenery/world_scale.hpp"

namespace aq {

namespace {

std::string VectorText(Vector3 v) {
    return "(" + LogNumber(v.x) + ", " + LogNumber(v.y) + ", " + LogNumber(v.z) + ")";
}

Transform* PlacementOf(const Ground* ground) {
    return ground->thisTransform ? ground->thisTransform : ground->transform();
}

}  // namespace

void LevelManager::Start() {
    App().SetTargetFrameRate(60);
}

int32_t LevelManager::RowsFromRoom(float rows) {
    // Beyond any screen; keeps the conversion to an integer defined.
    constexpr float kMostRows = 1000000.0f;
    if (!(rows >= 1.0f)) {
        return 1;
    }
    int32_t h = static_cast<int32_t>(std::min(rows, kMostRows));
    if (h % 2 == 0) {
        h -= 1;
    }
    return std::max(h, 1);
}

// Reads as the phases of a start: check the scene, seed, lay out, generate, build the tiles,
// check the water, announce.
void LevelManager::StartLevel(int32_t levelNumber) {
    dayDate_.reset();
    Start(levelNumber);
}

void LevelManager::StartDayLevel(CivilDate date) {
    const int32_t number = DayLevelNumber(date, maxLevels);
    if (number <= 0) {
        Log("StartDayLevel: no level of " + std::to_string(kDayLevelWidth) + " columns");
        return;
    }
    dayDate_ = date;
    dayScramble_.emplace(DayScrambleSeed(date));
    Start(number);
    dayScramble_.reset();
}

void LevelManager::Start(int32_t levelNumber) {
    if (!ReadyToStart()) {
        return;
    }
    currentLevelNumber = levelNumber;
    if (fieldZoom) {
        fieldZoom->Reset();
    }
    ClearLevel();
    EngineRandom().InitState(static_cast<uint64_t>(static_cast<uint32_t>(levelNumber)));
    PickWaterColour();

    const int32_t columns = LevelWidth(currentLevelNumber);
    const FieldLayout layout = LayOutField(columns);
    blocksContainer->SetLocalPosition(layout.containerPosition);
    levelFieldSize_ = {columns, layout.rows};

    createLevel_ = std::make_unique<CreateLevel>();
    createLevel_->CreateLevelField(columns, layout.rows);
    CreateLevelField(columns, layout.rows);
    fewestTurns_ = CountFewestTurns();

    CheckLevelComplete();
    AnnounceLevel();
}

bool LevelManager::ReadyToStart() {
    if (!pipeCamera || !worldCamera || !bottomMenu || !canvasRect || !blocksContainer ||
        !externalWorldCreator || !pipePrefab) {
        Log("StartLevel: the scene lacks a camera, the menu, the field or the tile template");
        return false;
    }
    // The world is built before anything measures it; later calls do nothing.
    if (!externalWorldCreator->Build() || !externalWorldCreator->background ||
        !externalWorldCreator->ground) {
        Log("StartLevel: there is no world to lay the field out in");
        return false;
    }
    return true;
}

void LevelManager::PickWaterColour() {
    // The water colour varies from start to start and must not touch the seeded generator.
    Random colourRandom = Random::FromClock();
    if (!pipeColors_.empty()) {
        const int32_t k = colourRandom.Range(0, static_cast<int32_t>(pipeColors_.size()));
        pipeColor_ = pipeColors_[static_cast<std::size_t>(k)];
    } else {
        pipeColor_ = Color::white();
    }
    if (fountaineEffect) {
        fountaineEffect->ChangeColor(pipeColor_);
    }
}

LevelManager::FieldLayout LevelManager::LayOutField(int32_t columns, int32_t keptRows) {
    FieldLayout layout;
    const float width = static_cast<float>(columns);

    // The field camera shows W + 0.5 cells across the safe area.
    const PixelRect safe = Screen::Instance().safeArea();
    layout.cameraSize = (cellSize * width + cellSize * 0.5f) / (safe.width / safe.height) * 0.5f;
    pipeCamera->orthographicSize = layout.cameraSize;
    MeasureBands(layout);

    const float rowRoom =
        (2.0f * layout.cameraSize - layout.topBand - layout.bottomMenu) / cellSize;
    Log(LogNumber(rowRoom));
    layout.rows = keptRows > 0 ? keptRows : RowsFromRoom(rowRoom);
    // Both bands are fixed on screen, so every length here grows with the camera: a camera
    // larger by kept / room leaves room for exactly the kept rows.
    if (keptRows > 0 && rowRoom > 0.0f && static_cast<float>(keptRows) > rowRoom) {
        layout.cameraSize *= static_cast<float>(keptRows) / rowRoom;
        pipeCamera->orthographicSize = layout.cameraSize;
        MeasureBands(layout);
    }
    const float height = static_cast<float>(layout.rows);

    // The ground's centre, seen through the world camera, in the field camera's units.
    const Ground* ground = externalWorldCreator->ground;
    const Vector3 groundCenter = ground->GetBounds().center;
    const Vector3 groundWorld = PlacementOf(ground)->TransformPoint(groundCenter);
    layout.groundY = pipeCamera->ScreenToWorldPoint(worldCamera->WorldToScreenPoint(groundWorld)).y;
    const float blockCenter = cellSize * height * 0.5f - cellSize * 0.5f;
    Log("bottomMenuHalfHeight: " + LogNumber(layout.bottomMenu));
    Log("pipe center: " + LogNumber(layout.groundY));
    Log("pipe block center: " + LogNumber(blockCenter));
    Log("inverse transform " + VectorText(pipeCamera->WorldToScreenPoint(groundCenter)));

    layout.containerPosition = {-(cellSize * width * 0.5f - cellSize * 0.5f),
                                layout.groundY - blockCenter + layout.bottomMenu * 0.5f, -1.0f};
    return layout;
}

void LevelManager::MeasureBands(FieldLayout& layout) const {
    const float unitsPerPixel =
        Vector3::Distance(pipeCamera->ScreenToWorldPoint({0.0f, 0.0f, 0.0f}),
                          pipeCamera->ScreenToWorldPoint({1.0f, 0.0f, 0.0f}));
    layout.topBand = unitsPerPixel *
                     (externalWorldCreator->background->GetBounds().size.y * WorldPixelsPerUnit());
    Log("topMenuHeight " + LogNumber(layout.topBand));

    // The bottom menu's height on screen, from its rectangle in interface units.
    const float menuHeight = bottomMenu->rect().height;
    const float menuY = bottomMenu->anchoredPosition().y;
    const Vector3 canvasScale = canvasRect->transform()->localScale();
    const Vector3 menuTop =
        Vector3::Scale({menuHeight + menuY, menuHeight + menuY, menuHeight + menuY}, canvasScale);
    const Vector3 menuBottom = Vector3::Scale({menuY, menuY, menuY}, canvasScale);
    layout.bottomMenu = std::fabs(pipeCamera->ScreenToWorldPoint(menuTop).y -
                                  pipeCamera->ScreenToWorldPoint(menuBottom).y);
    Log(LogNumber(menuY));
}

bool LevelManager::RelayoutField() {
    if (!createLevel_ || levelFieldSize_.x <= 0 || levelFieldSize_.y <= 0 || !ReadyToStart()) {
        return false;
    }
    // The layout measures the camera at its normal size.
    if (fieldZoom) {
        fieldZoom->Reset();
    }
    const FieldLayout layout = LayOutField(levelFieldSize_.x, levelFieldSize_.y);
    blocksContainer->SetLocalPosition(layout.containerPosition);
    return true;
}

void LevelManager::AnnounceLevel() {
    SetQuestions(SaverLoader::GetQuestions(questions()));
    EventChannel::Instance().Broadcast(Name(GameTypes::Events::UPDATE_LEVELS_NUMBER_TEXT),
                                       std::to_string(currentLevelNumber));
    onStartLevel.Invoke();
}

void LevelManager::NextLevel() {
    if (currentLevelNumber < maxLevels) {
        StartLevel(currentLevelNumber + 1);
    }
}

void LevelManager::PrevLevel() {
    if (currentLevelNumber > 1) {
        StartLevel(currentLevelNumber - 1);
    }
}

void LevelManager::RestartLevel() {
    if (dayDate_) {
        StartDayLevel(*dayDate_);
    } else {
        StartLevel(currentLevelNumber);
    }
}

void LevelManager::ClearLevel() {
    moves.Clear();
    for (const auto& [cell, tile] : pipesList) {
        if (tile) {
            engine().Destroy(tile->thisGameObject ? tile->thisGameObject : tile->gameObject());
        }
    }
    pipesList.clear();
    tilesByCell_.clear();
    for (GameObject* fountain : fountainesList) {
        engine().Destroy(fountain);
    }
    fountainesList.clear();
}

void LevelManager::CreateLevelField(int32_t width, int32_t height) {
    tilesByCell_.assign(CreateLevel::fieldArr.CellCount(), nullptr);
    pipesList.reserve(static_cast<std::size_t>(std::max(0, width)) *
                      static_cast<std::size_t>(std::max(0, height)));
    for (int32_t x = 0; x < width; ++x) {
        for (int32_t y = 0; y < height; ++y) {
            InstanceBlock(x, y);
        }
    }
}

void LevelManager::InstanceBlock(int32_t x, int32_t y) {
    pipePos_ = {static_cast<float>(x), static_cast<float>(y)};
    PipeBlock* block = CreateLevel::fieldArr.Find(x, y);
    GameObject* copy = engine().Instantiate(pipePrefab, blocksContainer);
    PipeBehaviour* tile = copy ? copy->GetComponent<PipeBehaviour>() : nullptr;
    if (!tile || !block) {
        Log("InstanceBlock: no tile for cell (" + LogNumber(x) + "," + LogNumber(y) + ")");
        engine().Destroy(copy);
        return;
    }
    if (tile->thisTransform->parent() != blocksContainer) {
        tile->thisTransform->SetParent(blocksContainer, false);
    }
    // Whole hundredths first, so the cell pitch stays exact.
    tile->thisTransform->SetLocalPosition({static_cast<float>(x * tile->blockSize) / 100.0f,
                                           static_cast<float>(y * tile->blockSize) / 100.0f, 0.0f});
    tile->pipeBlock = block;
    tile->DefinePipeType();
    if (tile->pipeType == GameTypes::PipeType::EMPTY) {
        tile->SetRandomBlock();
    }
    tile->RotateGraphic();
    if (dayScramble_) {
        tile->RandomRotate(*dayScramble_);
    } else {
        tile->RandomRotate();
    }
    std::string name(Name(tile->pipeType));
    name += " (";
    name += std::to_string(x);
    name += ',';
    name += std::to_string(y);
    name += ')';
    copy->SetName(std::move(name));
    pipesList[pipePos_] = tile;
    const std::size_t index = CreateLevel::fieldArr.IndexOf(*block);
    if (index < tilesByCell_.size()) {
        tilesByCell_[index] = tile;
    }
}

int32_t LevelManager::CountFewestTurns() const {
    if (!createLevel_) {
        return 0;
    }
    // The hint order lists some cells twice; each tile counts once. Tiles outside the network
    // need no turn: the water never depends on them.
    std::unordered_set<const PipeBehaviour*> counted;
    int32_t turns = 0;
    for (const Vector2& cell : createLevel_->pipesListToCheck) {
        const auto it = pipesList.find(cell);
        if (it == pipesList.end() || !it->second || !it->second->pipeBlock ||
            !counted.insert(it->second).second) {
            continue;
        }
        const PipeBehaviour* tile = it->second;
        turns += FewestTurnsBack(tile->rotatedAngle, QuarterTurnPeriod(*tile->pipeBlock));
    }
    return turns;
}

void LevelManager::ScalePositionGameField() {
    if (!bottomMenu || !canvasRect || !gameFieldTransform || !externalWorldCreator ||
        !externalWorldCreator->ground || !externalWorldCreator->ground->groundSprite) {
        return;
    }
    const float h = bottomMenu->rect().height;
    const float a = bottomMenu->anchoredPosition().y;
    const float ky = canvasRect->transform()->localScale().y;
    const float x = static_cast<float>(levelFieldSize_.x);
    const float y = static_cast<float>(levelFieldSize_.y);
    const SpriteRenderer* groundSprite = externalWorldCreator->ground->groundSprite;
    const float gw = groundSprite->size.x;
    const float gh = groundSprite->size.y;
    const float cx = 100.0f / (cellSize * x * 100.0f / gw + 10.0f);
    const float cy = 100.0f / (cellSize * y * 100.0f / (gh - 2.56f) + 10.0f);
    scale_ = std::min(cx, cy);
    gameFieldTransform->SetLocalScale({scale_, scale_, 1.0f});
    Log(LogNumber(cx * (cellSize * x * 0.5f) - cellSize * 0.5f));
    const Vector3 c = groundSprite->bounds().center;
    gameFieldTransform->SetPosition(
        {c.x - cx * (cellSize * x * 0.5f - cellSize * 0.5f),
         (h + a) * ky * 0.01f + c.y - cy * (cellSize * y * 0.5f - cellSize * 0.5f), c.z});
}

// --- the water check -------------------------------------------------------------------------

void LevelManager::ClearEffects() {
    for (GameObject* fountain : fountainesList) {
        engine().Destroy(fountain);
    }
    fountainesList.clear();
    pipeHoles.clear();
}

void LevelManager::CheckLevelComplete() {
    levelComplete = false;
    checkedPipes.clear();
    endComplete = 0;
    ClearEffects();
    if (!createLevel_) {
        return;
    }
    const FloodResult& flood = flood_.Run(CreateLevel::fieldArr, createLevel_->startPos);
    checkedPipes.assign(flood.checkedPipes.begin(), flood.checkedPipes.end());
    endComplete = flood.endComplete;
    pipeHoles.assign(flood.pipeHoles.begin(), flood.pipeHoles.end());

    ColourPictures();
    PlaceFountains();
    // The source is an END-shaped cell too, counted in both figures; the player counts ends.
    const PipeBlock* source = CreateLevel::fieldArr.Find(ExtVectror2::intX(createLevel_->startPos),
                                                         ExtVectror2::intY(createLevel_->startPos));
    const int32_t sourceCounted =
        source && source->pipeType == GameTypes::PipeType::END && !checkedPipes.empty() ? 1 : 0;
    onWaterChecked.Invoke(std::max(0, endComplete - sourceCounted),
                          std::max(0, createLevel_->ends - 1));

    if (endComplete == createLevel_->ends && pipeHoles.empty()) {
        Log(LogNumber(static_cast<int>(pipeHoles.size())));
        // The level of the day keeps its own record: playing it opens nothing of the ordinary
        // progress.
        if (dayDate_) {
            DayRecord::Record(*dayDate_, moves.hinted() ? -1 : moves.turns(), fewestTurns_);
        } else {
            SaverLoader::SetStarsCount(currentLevelNumber, 1);
        }
        onCompleteLevel.Invoke();
        levelComplete = true;
    }
}

void LevelManager::ColourPictures() {
    const FieldArr& field = CreateLevel::fieldArr;
    constexpr std::size_t kSlots = PipeBlock::kMaxPipes;
    wet_.assign(field.CellCount() * kSlots, 0);
    for (const Pipe* pipe : checkedPipes) {
        const PipeBlock* block =
            field.Find(ExtVectror2::intX(pipe->position), ExtVectror2::intY(pipe->position));
        if (!block || pipe < block->pipesList.begin() || pipe >= block->pipesList.end()) {
            continue;
        }
        wet_[field.IndexOf(*block) * kSlots +
             static_cast<std::size_t>(pipe - block->pipesList.begin())] = 1;
    }
    const std::size_t cells = std::min(field.CellCount(), tilesByCell_.size());
    for (std::size_t c = 0; c < cells; ++c) {
        PipeBehaviour* tile = tilesByCell_[c];
        if (!tile) {
            continue;
        }
        const std::size_t pipes =
            std::min(field.begin()[c].pipesList.size(), tile->spritesGraphic.size());
        for (std::size_t i = 0; i < pipes; ++i) {
            tile->ShowWater(i, wet_[c * kSlots + i] != 0, pipeColor_);
        }
    }
}

void LevelManager::PlaceFountains() {
    if (!effectPrefab) {
        return;
    }
    fountainesList.reserve(pipeHoles.size());
    for (const PipeHole& hole : pipeHoles) {
        GameObject* fountain = engine().Instantiate(effectPrefab, blocksContainer);
        if (!fountain) {
            continue;
        }
        const float hx = static_cast<float>(ExtVectror2::intX(hole.position));
        const float hy = static_cast<float>(ExtVectror2::intY(hole.position));
        Transform* t = fountain->transform();
        t->SetLocalPosition({cellSize * hx + cellSize * 0.5f * hole.direction.x,
                             cellSize * hy + cellSize * 0.5f * hole.direction.y, 0.0f});
        t->SetLocalRotation(Rotation::FromToZ(Vector2::up(), hole.direction));
        fountainesList.push_back(fountain);
    }
}

void LevelManager::InstantiateFirework(int32_t count) {
    for (int32_t i = 0; i < count; ++i) {
        const float a = EngineRandom().InsideUnitCircle().x;
        const float b = EngineRandom().InsideUnitCircle().y;
        if (!fireworkEffectPrefab) {
            continue;
        }
        if (GameObject* firework = engine().Instantiate(fireworkEffectPrefab)) {
            firework->transform()->SetPosition({5.0f * a, 2.0f * b, 0.0f});
        }
    }
}

// --- hints -----------------------------------------------------------------------------------

void LevelManager::SetQuestions(int32_t value) {
    _questions = value;
    SaverLoader::SetQuestions(value);
    const std::string_view event = Name(GameTypes::Events::UPDATE_QUESTIONS_TEXT);
    if (value >= 1) {
        EventChannel::Instance().Broadcast(event, std::to_string(value));
    } else if (value == 0) {
        EventChannel::Instance().Broadcast(event, "+");
        onQuestionZero.Invoke();
    }
}

void LevelManager::Question() {
    int32_t turned = 0;
    if (createLevel_) {
        for (const Vector2& cell : createLevel_->pipesListToCheck) {
            const auto it = pipesList.find(cell);
            if (it == pipesList.end() || !it->second) {
                continue;
            }
            PipeBehaviour* tile = it->second;
            if (tile->rotatedAngle != 0 && tile->rotatedAngle != -360) {
                tile->RotatePipeToZero();
                moves.Hinted(*tile);
                ++turned;
                if (turned > 3) {
                    break;
                }
            }
        }
    }
    SetQuestions(questions() - 1);
    onQuestion.Invoke();
    CheckLevelComplete();
}

void LevelManager::QuestionAdComplete() {
    // Held at the largest count rather than wrapping round to a negative one.
    constexpr int32_t kVideoHints = 3;
    const int32_t q = questions();
    SetQuestions(q > std::numeric_limits<int32_t>::max() - kVideoHints
                     ? std::numeric_limits<int32_t>::max()
                     : q + kVideoHints);
}

bool LevelManager::UndoTurn() {
    if (levelComplete || !moves.Undo()) {
        return false;
    }
    CheckLevelComplete();
    return true;
}

bool LevelManager::RedoTurn() {
    if (levelComplete || !moves.Redo()) {
        return false;
    }
    CheckLevelComplete();
    return true;
}

}  // namespace aq
