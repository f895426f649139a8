// A window resized in the middle of a level, through the real scene: the world, the cameras and
// the field are laid out again for the new size by the rule of a start at that size, and the
// level carries on as it was (its tiles, turns, locks, undo history, turn count and water; no
// new start, no broadcast). The field keeps its columns and rows: where those rows would not
// fit the room a start fills, its cells shrink until they just do.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "game/screen_resize_watch.hpp"
#include "platform/engine/camera.hpp"
#include "platform/engine/canvas.hpp"
#include "platform/engine/screen.hpp"
#include "platform/physics/hinge_joint2d.hpp"
#include "platform/physics/rigidbody2d.hpp"
#include "platform/render/sprite_renderer.hpp"
#include "play/field_zoom.hpp"
#include "puzzle/game_types.hpp"
#include "scene_fixture.hpp"
#include "scenery/background.hpp"
#include "scenery/bunting.hpp"
#include "scenery/external_world_creator.hpp"
#include "scenery/ground.hpp"
#include "scenery/road.hpp"
#include "scenery/world_scale.hpp"

namespace aq::test {
namespace {

// What the player sees of one tile.
struct TileState {
    int32_t angle;
    bool locked;
    std::vector<Color> colours;
    bool operator==(const TileState&) const = default;
};

// The field's box on screen and the bounds of the room a start fills: under the world's band
// and over the bottom menu, in stage pixels.
struct FieldOnScreen {
    float left, right, bottom, top;
    float cell;
    float roomBottom, roomTop;
};

class WindowResizeTest : public SceneTest {
  protected:
    std::vector<TileState> Tiles() {
        std::vector<TileState> out;
        const Vector2Int size = level().levelFieldSize();
        for (int x = 0; x < size.x; ++x) {
            for (int y = 0; y < size.y; ++y) {
                const PipeBehaviour* tile = Tile({static_cast<float>(x), static_cast<float>(y)});
                TileState s{tile->rotatedAngle, tile->locked(), {}};
                for (const SpriteRenderer* p : tile->spritesGraphic) {
                    s.colours.push_back(p ? p->color : Color{});
                }
                out.push_back(s);
            }
        }
        return out;
    }

    FieldOnScreen Field() {
        const LevelManager& lm = level();
        const float c = lm.cellSize;
        const Vector2Int n = lm.levelFieldSize();
        const auto at = [&](float x, float y) {
            return scene_.pipeCamera
                ->WorldToScreenPoint(lm.blocksContainer->TransformPoint({x, y, 0.0f}))
                .xy();
        };
        const Vector2 a = at(-0.5f * c, -0.5f * c);
        const Vector2 b =
            at((static_cast<float>(n.x) - 0.5f) * c, (static_cast<float>(n.y) - 0.5f) * c);
        const RectTransform* menu = scene_.bottomMenu;
        const float k = scene_.canvas->scaleFactor;
        const float band =
            scene_.externalWorld->background->GetBounds().size.y * WorldPixelsPerUnit();
        return {a.x,
                b.x,
                a.y,
                b.y,
                (b.x - a.x) / static_cast<float>(n.x),
                (menu->rect().height + menu->anchoredPosition().y) * k,
                Screen::Instance().safeArea().height - band};
    }

    // Taps the first `count` scrambled tiles of the network once each, through the screen.
    void TapScrambled(int count) {
        for (const Vector2& cell : level().createLevel()->pipesListToCheck) {
            PipeBehaviour* tile = Tile(cell);
            if (count > 0 && tile->rotatedAngle != 0 && tile->rotatedAngle != -360 &&
                !tile->locked()) {
                TapTile(tile);
                --count;
            }
        }
    }

    void TapTile(PipeBehaviour* tile) {
        const Vector2 p =
            scene_.pipeCamera->WorldToScreenPoint(tile->thisTransform->position()).xy();
        ASSERT_EQ(app_.engine().HitTest(p).tap, tile->GetComponent<TapControl>());
        app_.Tap(p);
        app_.Advance(0.15f);
    }

    // The world as a build at the current size makes it: at WorldPixelsPerUnit() pixels a unit,
    // the camera's view the safe area's height, the road six units beyond either edge, the
    // ground the width and what the background leaves of the height.
    void ExpectWorldOfThisSize() {
        const PixelRect safe = Screen::Instance().safeArea();
        const float unit = WorldPixelsPerUnit();
        const ExternalWorldCreator& world = *scene_.externalWorld;
        EXPECT_NEAR(scene_.worldCamera->orthographicSize, safe.height / unit * 0.5f, 1e-4f);
        const float top = world.background->GetBounds().max().y;
        EXPECT_NEAR(scene_.worldCamera->transform()->position().y,
                    top - safe.height / (2.0f * unit), 1e-4f);
        for (const SpriteRenderer* s : world.background->sprites) {
            EXPECT_NEAR(s->size.x, safe.width / unit, 1e-4f);
        }
        EXPECT_NEAR(world.road->roadSprite->size.x, safe.width / unit + 12.0f, 1e-4f);
        const float b = world.background->GetBounds().size.y;
        EXPECT_NEAR(world.ground->groundSprite->size.x, safe.width / unit, 1e-4f);
        EXPECT_NEAR(world.ground->groundSprite->size.y, safe.height / unit - b, 1e-4f);
        // The bunting strung anew across the view, its old wire gone.
        const Bunting* bunting = scene_.scenery.bunting;
        ASSERT_NE(bunting, nullptr) << "the pinned clock's biome has one";
        ASSERT_FALSE(bunting->segments.empty());
        const auto* hinge = bunting->segments.front()->GetComponent<HingeJoint2D>();
        ASSERT_NE(hinge, nullptr);
        EXPECT_NEAR(hinge->connectedAnchor.x, -(safe.width / unit * 0.5f + 0.1f), 1e-4f);
        EXPECT_EQ(bunting->transform()->children().size(),
                  bunting->segments.size() + bunting->hangers.size());
    }
};

struct Size {
    int width;
    int height;
};

// The level keeps its 11 x 11 field (level 300 at 540 x 1080) through windows that fit those
// rows (a tall phone) and windows that fit fewer (a square, a landscape window in its stage,
// a 3:4 window on the whole of it), and back.
TEST_F(WindowResizeTest, TheLevelCarriesOnAsItWasAndTheFieldFitsEveryNewSize) {
    level().StartLevel(300);
    app_.Step();
    StartUnsolved(300);
    ASSERT_EQ(level().levelFieldSize(), (Vector2Int{11, 11}));
    TapScrambled(5);
    level().UndoTurn();
    PipeBehaviour* held = nullptr;
    for (const Vector2& cell : level().createLevel()->pipesListToCheck) {
        if (Tile(cell)->rotatedAngle != 0 && Tile(cell)->rotatedAngle != -360) {
            held = Tile(cell);
        }
    }
    ASSERT_NE(held, nullptr);
    app_.engine().PointerSecondary(
        scene_.pipeCamera->WorldToScreenPoint(held->thisTransform->position()).xy());
    app_.Step();
    ASSERT_TRUE(held->locked());
    ASSERT_FALSE(level().levelComplete);

    const std::vector<TileState> tiles = Tiles();
    const int turns = level().moves.turns();
    const int wet = level().endComplete;
    const std::size_t fountains = level().fountainesList.size();
    const Color water = level().pipeColor();
    const std::string endsText = scene_.topBar.endsLabel->text;
    int starts = 0;
    level().onStartLevel.AddListener([&starts] { ++starts; });
    int broadcasts = 0;
    for (const GameTypes::Events e :
         {GameTypes::Events::UPDATE_LEVELS_NUMBER_TEXT, GameTypes::Events::UPDATE_QUESTIONS_TEXT}) {
        EventChannel::Instance().Subscribe(Name(e),
                                           [&broadcasts](const std::string&) { ++broadcasts; });
    }

    for (const Size size :
         {Size{1080, 2400}, Size{1000, 1000}, Size{1600, 900}, Size{600, 800}, Size{540, 1080}}) {
        SCOPED_TRACE(std::to_string(size.width) + "x" + std::to_string(size.height));
        app_.SetScreenSize(size.width, size.height);
        app_.Step();

        EXPECT_EQ(Tiles(), tiles);
        EXPECT_EQ(level().moves.turns(), turns);
        EXPECT_TRUE(level().moves.canUndo());
        EXPECT_TRUE(level().moves.canRedo());
        EXPECT_EQ(level().endComplete, wet);
        EXPECT_EQ(level().fountainesList.size(), fountains);
        EXPECT_EQ(level().pipeColor(), water);
        EXPECT_EQ(scene_.topBar.endsLabel->text, endsText);
        EXPECT_EQ(level().levelFieldSize(), (Vector2Int{11, 11}));
        EXPECT_EQ(starts, 0);
        EXPECT_EQ(broadcasts, 0);
        ExpectWorldOfThisSize();

        // The field inside the stage, between the world's band and the bottom menu.
        const float w = static_cast<float>(Screen::Instance().width());
        const FieldOnScreen f = Field();
        EXPECT_GE(f.left, -0.5f);
        EXPECT_LE(f.right, w + 0.5f);
        EXPECT_GE(f.bottom, f.roomBottom - 0.5f);
        EXPECT_LE(f.top, f.roomTop + 0.5f);
        EXPECT_NEAR(f.left + f.right, w, 0.5f) << "centred across";
        // The cells of a start, W + 0.5 across the safe area, unless the rows do not fit
        // the room at that size: then they fill it.
        const float startCell = Screen::Instance().safeArea().width / 11.5f;
        const float room = f.roomTop - f.roomBottom;
        if (11.0f * startCell <= room) {
            EXPECT_NEAR(f.cell, startCell, 0.01f);
            EXPECT_NEAR(f.bottom + f.top, f.roomBottom + f.roomTop, 0.5f) << "centred in the room";
        } else {
            EXPECT_NEAR(f.cell, room / 11.0f, 0.01f);
            EXPECT_NEAR(f.bottom, f.roomBottom, 0.5f);
            EXPECT_NEAR(f.top, f.roomTop, 0.5f);
        }
    }
    EXPECT_EQ(starts, 0);

    // The tiles take taps where they are now drawn.
    for (const Vector2& cell : level().createLevel()->pipesListToCheck) {
        PipeBehaviour* tile = Tile(cell);
        if (!tile->locked()) {
            const int32_t before = tile->rotatedAngle;
            ASSERT_NO_FATAL_FAILURE(TapTile(tile));
            EXPECT_NE(tile->rotatedAngle, before);
            EXPECT_EQ(level().moves.turns(), turns + 1);
            break;
        }
    }
}

// A start after a resize lays the field out as the relayout did, where the level gets the rows
// it kept: the relayout gives what a start at that size gives.
TEST_F(WindowResizeTest, ARelayoutGivesWhatAStartAtThatSizeGives) {
    // Level 91's seven rows at 540 x 1080 fit both.
    for (const Size size : {Size{1080, 2400}, Size{720, 1280}}) {
        SCOPED_TRACE(std::to_string(size.width) + "x" + std::to_string(size.height));
        app_.SetScreenSize(540, 1080);
        app_.Step();
        level().StartLevel(91);
        app_.Step();
        StartUnsolved(91);
        const Vector2Int kept = level().levelFieldSize();
        app_.SetScreenSize(size.width, size.height);
        app_.Step();
        const float camera = scene_.pipeCamera->orthographicSize;
        const Vector3 container = scene_.blocksContainer->localPosition();

        level().RestartLevel();
        app_.Step();
        EXPECT_NEAR(scene_.pipeCamera->orthographicSize, camera, 1e-4f);
        EXPECT_NEAR(scene_.blocksContainer->localPosition().x, container.x, 1e-4f);
        // Centred on the same line, the rows of this size about it.
        const float shift =
            0.5f * level().cellSize * static_cast<float>(level().levelFieldSize().y - kept.y);
        EXPECT_NEAR(scene_.blocksContainer->localPosition().y, container.y - shift, 1e-4f);
    }
}

// The camera is zoomed no longer once the window changes, and a size the watch already saw
// lays nothing out again.
TEST_F(WindowResizeTest, AResizeResetsTheZoomAndTheSameSizeMovesNothing) {
    level().StartLevel(400);
    app_.Step();
    StartUnsolved(400);
    const float normal = scene_.pipeCamera->orthographicSize;
    app_.PointerZoom({270.0f, 500.0f}, 1.5f);
    app_.Step();
    ASSERT_TRUE(scene_.fieldZoom->zoomed());
    app_.SetScreenSize(1080, 2160);
    app_.Step();
    EXPECT_FALSE(scene_.fieldZoom->zoomed());
    EXPECT_NEAR(scene_.pipeCamera->orthographicSize, normal, 1e-4f) << "the same shape";

    const Vector3 container = scene_.blocksContainer->localPosition();
    int relaid = 0;
    scene_.scenery.resizeWatch->onResize.AddListener([&relaid] { ++relaid; });
    app_.SetScreenSize(1080, 2160);
    app_.Step();
    EXPECT_EQ(relaid, 0);
    EXPECT_EQ(scene_.blocksContainer->localPosition(), container);
}

}  // namespace
}  // namespace aq::test
