#pragma once
// The level controller: owns the level being played. Starting a level clears the old field,
// seeds the engine's generator with the level number, lays the field out between the world's
// ground and the bottom menu, has the generator fill the cell models, makes one tile per cell,
// runs the water check, restores the hint count and announces the level number. The same
// class holds the water check with completion and the hints.
//
// It never calls screens, sound or analytics: it invokes hooks, which the scene assembly
// binds, and broadcasts on the event channel.

#include <cstdint>
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

#include "platform/base/civil_date.hpp"
#include "platform/base/hook.hpp"
#include "platform/base/math.hpp"
#include "platform/engine/component.hpp"
#include "platform/engine/prefab.hpp"
#include "play/tile_moves.hpp"
#include "puzzle/create_level.hpp"
#include "puzzle/pipe.hpp"
#include "puzzle/pipe_hole.hpp"
#include "puzzle/water_flood.hpp"

namespace aq {

class BackgroundPlane;
class Camera;
class ExternalWorldCreator;
class FieldZoom;
class FountaineEffect;
class GameObject;
class PipeBehaviour;
class RectTransform;
class Transform;

class LevelManager : public Component {
  public:
    // An open pipe end: the wet pipe's cell and the joint that leads nowhere.
    using PipeHole = aq::PipeHole;

    Hook<> onStartLevel;
    Hook<> onCompleteLevel;
    Hook<> onQuestion;
    Hook<> onQuestionZero;
    // After every water check, before any completion: the wet ends and all the level's ends,
    // the source not counted.
    Hook<int32_t, int32_t> onWaterChecked;

    // The highest level NextLevel goes to; level selection reads it too.
    static inline int32_t maxLevels = 3048;
    // The level being played; set first thing by StartLevel.
    static inline int32_t currentLevelNumber = 0;
    // Open ends found by the last water check, in the order found.
    static inline std::vector<PipeHole> pipeHoles{};

    // Parent of the tiles and fountains; its local position places the field.
    Transform* blocksContainer = nullptr;
    // The tile template; every tile is a copy.
    Prefab pipePrefab;
    Camera* mainCamera = nullptr;
    // The field camera: its orthographic size is set at every start.
    Camera* pipeCamera = nullptr;
    Camera* worldCamera = nullptr;
    // Put back to the normal view before every layout, so the field is laid out unzoomed;
    // may be null.
    FieldZoom* fieldZoom = nullptr;
    int32_t endComplete = 0;
    std::vector<GameObject*> fountainesList;
    Prefab effectPrefab;
    // Recoloured to the water colour at every start.
    FountaineEffect* fountaineEffect = nullptr;
    Prefab fireworkEffectPrefab;
    BackgroundPlane* background = nullptr;
    // The tiles of the current field by cell.
    std::unordered_map<Vector2, PipeBehaviour*, Vector2Hash> pipesList;
    RectTransform* topMenu = nullptr;
    // Its height and anchored position enter the layout.
    RectTransform* bottomMenu = nullptr;
    // Its local scale converts interface units to screen pixels.
    RectTransform* canvasRect = nullptr;
    Transform* gameFieldTransform = nullptr;
    ExternalWorldCreator* externalWorldCreator = nullptr;
    // Side of one cell in the field camera's units.
    float cellSize = 1.0f;
    // Pipes the water reached in the last check, in the order reached.
    std::vector<const Pipe*> checkedPipes;
    bool levelComplete = false;
    // The player's turns on this field, for undo and the count; cleared by every start.
    TileMoves moves;

    // The palette the water colour is drawn from; scene data fills it.
    void SetPipeColors(std::vector<Color> colors) { pipeColors_ = std::move(colors); }
    const std::vector<Color>& pipeColors() const { return pipeColors_; }
    Color pipeColor() const { return pipeColor_; }
    Vector2Int levelFieldSize() const { return levelFieldSize_; }
    float scale() const { return scale_; }
    // The generator of the current level (start cell, ends, hint order); null before the
    // first start.
    const CreateLevel* createLevel() const { return createLevel_.get(); }
    // The fewest taps that solve the field as scrambled at its start (FewestTurnsBack summed
    // over the network's tiles).
    int32_t fewestTurns() const { return fewestTurns_; }

    // An ordinary level: also ends the level of the day.
    void StartLevel(int32_t levelNumber);
    // The level of the day of `date` (DayLevelNumber), open whatever the player's progress, its
    // scramble drawn from the date. Its completion is recorded as the day's
    // (DayRecord::Record), never as the level's own. Restarting it keeps the date it
    // was opened for, also past midnight.
    void StartDayLevel(CivilDate date);
    // The date of the level of the day in play; empty while an ordinary level is.
    const std::optional<CivilDate>& dayDate() const { return dayDate_; }
    // Lays the field in play out again for the screen as it is now (a resized window), by the
    // rule of a start at this size, but for the field's columns and rows, which stay the
    // level's: when those rows do not fit the room a start would fill, the cells shrink until
    // they do. The tiles, their turns and locks, the undo history, the turn count and the water
    // stay as they are; no hook runs and nothing is broadcast. False when no level is in play.
    bool RelayoutField();
    void NextLevel();
    void PrevLevel();
    void RestartLevel();
    void ClearLevel();
    void CreateLevelField(int32_t width, int32_t height);
    void InstanceBlock(int32_t x, int32_t y);
    // Fits the field onto the ground sprite by scaling gameFieldTransform; not part of a start.
    void ScalePositionGameField();

    // The water check: floods from the start cell, colours every picture, puts a fountain on
    // every open end and completes the level when every end is wet and no end is open.
    void CheckLevelComplete();
    // Places `count` fireworks around the middle of the field.
    void InstantiateFirework(int32_t count);

    // The hint count. Setting it stores it and announces it ("+" at 0).
    int32_t questions() const { return _questions; }
    void SetQuestions(int32_t value);
    // Turns up to four scrambled network tiles back, in hint order; spends one hint.
    void Question();
    // The reward of a watched video: three hints.
    void QuestionAdComplete();
    // Turns the last turned tile back and checks the water, as a tap does. False when there is
    // nothing to undo or the level is complete.
    bool UndoTurn();
    // Turns the last tile undone forward again and checks the water. False when nothing undone
    // is left or the level is complete.
    bool RedoTurn();

    // The row count for R rows of room: truncated, then made odd by taking one off. A screen
    // that leaves no room for a row still gets one.
    static int32_t RowsFromRoom(float rows);

  protected:
    void Start() override;

  private:
    // Where a level's field goes; lengths in the field camera's world units.
    struct FieldLayout {
        // The field camera's orthographic size: W + 0.5 cells across the safe area.
        float cameraSize = 0.0f;
        // The world's backdrop above the field.
        float topBand = 0.0f;
        // The bottom menu's height on screen.
        float bottomMenu = 0.0f;
        // The odd number of rows that fits between them.
        int32_t rows = 1;
        // The height of the ground's centre, which the rows are centred on (raised by half the
        // bottom menu).
        float groundY = 0.0f;
        // Of blocksContainer: the columns centred across the camera, the rows on the ground.
        Vector3 containerPosition;
    };

    // False, with a log line, when the scene lacks a part a start needs or has no world.
    bool ReadyToStart();
    // Drawn from the clock, so the seeded generator stays untouched.
    void PickWaterColour();
    // Sets the field camera's size and works out the rows and the field's place; with
    // `keptRows` above 0, for that many rows (see RelayoutField).
    FieldLayout LayOutField(int32_t columns, int32_t keptRows = 0);
    // The bands above and below the field, for the field camera's size now.
    void MeasureBands(FieldLayout& layout) const;
    // The stored hint count, the level number and onStartLevel.
    void AnnounceLevel();
    void ClearEffects();
    void ColourPictures();
    void PlaceFountains();

    // Sums the fewest turns back of the network's tiles.
    int32_t CountFewestTurns() const;
    // A start of either kind; the day's scramble comes from `dayScramble` when set.
    void Start(int32_t levelNumber);

    std::optional<CivilDate> dayDate_;
    // Draws the scramble of the level of the day while it is being made.
    std::optional<Random> dayScramble_;

    std::unique_ptr<CreateLevel> createLevel_;
    int32_t fewestTurns_ = 0;
    float scale_ = 1.0f;
    int32_t _questions = 4;
    Color pipeColor_ = Color::white();
    Vector2Int levelFieldSize_;
    std::vector<Color> pipeColors_;
    Vector2 pipePos_;
    // The tiles again, by the cell's place in the field (column by column), for the check.
    std::vector<PipeBehaviour*> tilesByCell_;
    WaterFlood flood_;
    std::vector<uint8_t> wet_;
};

}  // namespace aq
