// Zoom and pan of the field through the real scene: a pinch, Ctrl + wheel and drags move and
// resize the field camera and nothing else; a tap on a zoomed field turns the tile under the
// finger and a hold locks it; the field never leaves the place it had; a double tap off the
// tiles, the 0 key and every level start put the camera back.

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "play/field_zoom.hpp"
#include "scene_fixture.hpp"

namespace aq::test {
namespace {

struct CameraState {
    float size = 0.0f;
    Vector3 position;
    bool operator==(const CameraState&) const = default;
};

CameraState StateOf(const Camera* c) {
    return {c->orthographicSize, c->transform()->position()};
}

class FieldZoomTest : public SceneTest {
  protected:
    // A phone of two pixels per point, where the largest cells are 128 pixels.
    void SetUp() override {
        Screen::Instance().SetPixelsPerPoint(2.0f);
        SceneTest::SetUp();
    }
    void TearDown() override {
        SceneTest::TearDown();
        Screen::Instance().SetPixelsPerPoint(1.0f);
    }

    void Play(int number) {
        level().StartLevel(number);
        scene_.selection.onLevelButtonClick->Invoke();
        app_.Step();
        ASSERT_FALSE(level().levelComplete);
    }
    FieldZoom& zoom() { return *scene_.fieldZoom; }
    Camera& field() { return *scene_.pipeCamera; }

    Vector2 PointOf(const PipeBehaviour* tile) {
        return field().WorldToScreenPoint(tile->thisTransform->position()).xy();
    }
    // The middle of the field on screen.
    Vector2 FieldCentre() {
        const Vector2Int size = level().levelFieldSize();
        const PipeBehaviour* tile =
            Tile({static_cast<float>(size.x / 2), static_cast<float>(size.y / 2)});
        return PointOf(tile);
    }
    // Two fingers `span` pixels apart around `at` spreading to `factor` times that.
    void PinchOpen(Vector2 at, float factor, float span = 100.0f) {
        const Vector2 half{span * 0.5f, 0.0f};
        app_.Pinch(at - half, at + half, at - half * factor, at + half * factor);
    }
    PipeBehaviour* TileAt(Vector2 screen) {
        const HitResult hit = app_.engine().HitTest(screen);
        return hit.tap ? hit.tap->GetComponent<PipeBehaviour>() : nullptr;
    }
    // The field's lower-left and upper-right corners on screen.
    std::pair<Vector2, Vector2> FieldOnScreen() {
        const Vector2Int size = level().levelFieldSize();
        const float c = level().cellSize;
        const Transform* t = level().blocksContainer;
        const Vector3 a = t->TransformPoint({-0.5f * c, -0.5f * c, 0.0f});
        const Vector3 b = t->TransformPoint({(static_cast<float>(size.x) - 0.5f) * c,
                                             (static_cast<float>(size.y) - 0.5f) * c, 0.0f});
        return {field().WorldToScreenPoint(a).xy(), field().WorldToScreenPoint(b).xy()};
    }
    std::map<const PipeBehaviour*, Vector3> TilePlaces() {
        std::map<const PipeBehaviour*, Vector3> out;
        for (const auto& [cell, tile] : level().pipesList) {
            out[tile] = tile->thisTransform->position();
        }
        return out;
    }
    // The tiles whose angle differs from `before`.
    std::vector<const PipeBehaviour*> Turned(const std::map<const PipeBehaviour*, int>& before) {
        std::vector<const PipeBehaviour*> out;
        for (const auto& [tile, angle] : Angles()) {
            if (before.at(tile) != angle) {
                out.push_back(tile);
            }
        }
        return out;
    }
    std::map<const PipeBehaviour*, int> Angles() {
        std::map<const PipeBehaviour*, int> out;
        for (const auto& [cell, tile] : level().pipesList) {
            out[tile] = tile->rotatedAngle;
        }
        return out;
    }
    void Drag(Vector2 from, Vector2 by) {
        app_.PointerDown(from);
        app_.Step();
        for (int i = 1; i <= 4; ++i) {
            app_.PointerMove(from + by * (static_cast<float>(i) / 4.0f));
            app_.Step();
        }
        app_.PointerUp(from + by);
        app_.Advance(0.15f);
    }
};

TEST_F(FieldZoomTest, APinchAndADragMoveOnlyTheFieldCamera) {
    Play(400);
    const CameraState home = StateOf(&field());
    const CameraState world = StateOf(scene_.worldCamera);
    const CameraState main = StateOf(scene_.mainCamera);
    const Vector3 container = level().blocksContainer->position();
    const auto places = TilePlaces();
    const auto angles = Angles();
    const Vector2Int cells = level().levelFieldSize();

    PinchOpen(FieldCentre(), 2.0f);
    ASSERT_TRUE(zoom().zoomed());
    EXPECT_NEAR(field().orthographicSize, home.size / 2.0f, home.size * 1e-4f);
    const CameraState zoomed = StateOf(&field());

    // One finger drags the zoomed field along with it.
    const Vector2 start = FieldCentre();
    Drag(start, {-80.0f, 60.0f});
    EXPECT_NE(StateOf(&field()).position, zoomed.position);
    EXPECT_NEAR(FieldCentre().x, start.x - 80.0f, 0.5f);
    EXPECT_NEAR(FieldCentre().y, start.y + 60.0f, 0.5f);

    EXPECT_EQ(StateOf(scene_.worldCamera), world);
    EXPECT_EQ(StateOf(scene_.mainCamera), main);
    EXPECT_EQ(level().blocksContainer->position(), container);
    EXPECT_EQ(TilePlaces(), places);
    EXPECT_EQ(level().levelFieldSize(), cells);
    // Neither the pinch nor the drag turned anything.
    EXPECT_EQ(Angles(), angles);
    EXPECT_EQ(level().moves.turns(), 0);
}

TEST_F(FieldZoomTest, ATapOnAZoomedFieldTurnsTheTileUnderTheFingerAndAHoldLocksIt) {
    Play(400);
    const Vector2 centre = FieldCentre();
    // Off the centre, so that the zoom brings another tile under the point.
    const Vector2 point = centre + Vector2{90.0f, 70.0f};
    const PipeBehaviour* before = TileAt(point);
    PinchOpen(centre, 2.2f);
    ASSERT_TRUE(zoom().zoomed());
    PipeBehaviour* under = TileAt(point);
    ASSERT_NE(under, nullptr);
    ASSERT_NE(under, before);

    const auto angles = Angles();
    app_.Tap(point);
    app_.Advance(0.15f);
    EXPECT_EQ(Turned(angles), std::vector<const PipeBehaviour*>{under});
    EXPECT_EQ(level().moves.turns(), 1);

    // A little wobble is still a tap.
    app_.PointerDown(point);
    app_.PointerMove(point + Vector2{3.0f, -2.0f});
    app_.Step();
    app_.PointerUp(point + Vector2{3.0f, -2.0f});
    app_.Advance(0.15f);
    EXPECT_EQ(level().moves.turns(), 2);

    app_.PointerDown(point);
    app_.Advance(0.5f);
    app_.PointerUp(point);
    app_.Step();
    EXPECT_TRUE(under->locked());
    EXPECT_EQ(level().moves.turns(), 2);
}

TEST_F(FieldZoomTest, TheFieldKeepsCoveringItsPlaceAndTheCellsStopAtTheLargestSize) {
    Play(400);
    const auto [homeLow, homeHigh] = FieldOnScreen();
    const float homeCell =
        (homeHigh.x - homeLow.x) / static_cast<float>(level().levelFieldSize().x);
    // Far beyond the largest cells, then dragged far past every edge.
    PinchOpen(FieldCentre(), 8.0f);
    PinchOpen(FieldCentre(), 8.0f);
    const float cell = homeCell * zoom().zoom();
    EXPECT_NEAR(cell, FieldZoom::kLargestCellPoints * 2.0f, 0.5f);
    for (const Vector2 by : {Vector2{3000.0f, 0.0f}, Vector2{0.0f, -3000.0f},
                             Vector2{-3000.0f, 0.0f}, Vector2{0.0f, 3000.0f}}) {
        Drag(FieldCentre(), by);
        const auto [low, high] = FieldOnScreen();
        EXPECT_LE(low.x, homeLow.x + 0.5f);
        EXPECT_LE(low.y, homeLow.y + 0.5f);
        EXPECT_GE(high.x, homeHigh.x - 0.5f);
        EXPECT_GE(high.y, homeHigh.y - 0.5f);
    }
}

TEST_F(FieldZoomTest, CtrlWheelZoomsAtThePointerAndADragUnzoomedDoesNothing) {
    Play(400);
    const CameraState home = StateOf(&field());
    const Vector2 point = FieldCentre() + Vector2{30.0f, -20.0f};
    const Vector3 under = field().ScreenToWorldPoint({point.x, point.y, 0.0f});
    // Unzoomed, a drag moves nothing (and lands off its tile, so it does not turn either).
    Drag(point, {120.0f, 0.0f});
    EXPECT_EQ(StateOf(&field()), home);

    app_.PointerZoom(point, 1.25f);
    app_.Step();
    ASSERT_TRUE(zoom().zoomed());
    EXPECT_NEAR(zoom().zoom(), 1.25f, 1e-4f);
    const Vector3 still = field().ScreenToWorldPoint({point.x, point.y, 0.0f});
    EXPECT_NEAR(still.x, under.x, 1e-3f);
    EXPECT_NEAR(still.y, under.y, 1e-3f);
    // Zooming out past the normal size is the normal view.
    app_.PointerZoom(point, 0.5f);
    app_.Step();
    EXPECT_FALSE(zoom().zoomed());
    EXPECT_EQ(StateOf(&field()), home);
}

TEST_F(FieldZoomTest, ADoubleTapOffTheTilesATwoFingerTapOrTheZeroKeyResetsAndALevelStartToo) {
    Play(400);
    const CameraState home = StateOf(&field());
    const Vector3 container = level().blocksContainer->position();

    // A double tap on a tile turns it twice and keeps the zoom.
    PinchOpen(FieldCentre(), 2.0f);
    PipeBehaviour* tile = TileAt(FieldCentre());
    ASSERT_NE(tile, nullptr);
    const int angle = tile->rotatedAngle;
    app_.Tap(FieldCentre());
    app_.Step();
    app_.Tap(FieldCentre());
    app_.Advance(0.15f);
    EXPECT_EQ(level().moves.turns(), 2);
    EXPECT_NE(tile->rotatedAngle, angle);
    EXPECT_TRUE(zoom().zoomed());

    // Nearer by a little, the world's band above the field still shows: a double tap there
    // resets.
    app_.PointerZoom(FieldCentre(), 1.1f);
    app_.Step();
    ASSERT_TRUE(zoom().zoomed());
    const Vector2 sky{FieldCentre().x, FieldOnScreen().second.y + 20.0f};
    ASSERT_EQ(TileAt(sky), nullptr);
    ASSERT_FALSE(app_.engine().HitTest(sky).blocked);
    app_.Tap(sky);
    app_.Step();
    app_.Tap(sky);
    EXPECT_FALSE(zoom().zoomed());
    EXPECT_EQ(StateOf(&field()), home);

    // So does a two-finger tap (a zoom all the way out) anywhere on the field.
    PinchOpen(FieldCentre(), 2.0f);
    app_.PointerZoom(FieldCentre(), 0.0f);
    app_.Step();
    EXPECT_EQ(StateOf(&field()), home);

    PinchOpen(FieldCentre(), 2.0f);
    ASSERT_TRUE(zoom().zoomed());
    Key(Key::ResetZoom);
    EXPECT_EQ(StateOf(&field()), home);

    // A zoomed and dragged field is laid out afresh, unzoomed, by the next start.
    PinchOpen(FieldCentre(), 2.0f);
    Drag(FieldCentre(), {60.0f, 90.0f});
    ASSERT_TRUE(zoom().zoomed());
    level().RestartLevel();
    app_.Step();
    EXPECT_FALSE(zoom().zoomed());
    EXPECT_EQ(StateOf(&field()), home);
    EXPECT_EQ(level().blocksContainer->position(), container);
    Play(401);
    EXPECT_FALSE(zoom().zoomed());
    EXPECT_EQ(StateOf(&field()).position, home.position);
}

// The keyboard's frame pans a zoomed field as far as needed to show the framed tile, which
// Space then turns.
TEST_F(FieldZoomTest, TheKeyboardFrameStaysInAZoomedView) {
    Play(400);
    PinchOpen(FieldCentre(), 3.0f);
    ASSERT_TRUE(zoom().zoomed());
    const Vector2Int size = level().levelFieldSize();
    for (int i = 0; i < size.x; ++i) {
        Key(Key::Left);
    }
    for (int i = 0; i < size.y; ++i) {
        Key(Key::Down);
    }
    PipeBehaviour* corner = Tile({0.0f, 0.0f});
    ASSERT_EQ(scene_.keyboard->fieldFocus(), (Vector2Int{0, 0}));
    EXPECT_EQ(TileAt(PointOf(corner)), corner);
    const auto angles = Angles();
    Key(Key::Space);
    app_.Advance(0.15f);
    EXPECT_EQ(Turned(angles), std::vector<const PipeBehaviour*>{corner});
}

}  // namespace
}  // namespace aq::test
