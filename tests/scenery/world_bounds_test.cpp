/*
 * Measures the box that encloses an object's shown sprites and checks it against hand-worked
 * numbers. The table test builds a root with child sprites for each case, measures it from the
 * root's transform and compares centre and size; the second test reads the same measure through
 * Ground and Road on one object. Boxes are offsets from the object's position, and the object's
 * own point belongs to them even where no sprite covers it.
 */
#include "scenery/world_bounds.hpp"

#include <gtest/gtest.h>

#include <vector>

#include "platform/headless/headless_backend.hpp"
#include "platform/render/sprite_renderer.hpp"
#include "platform/engine/transform.hpp"
#include "scenery/ground.hpp"
#include "scenery/road.hpp"

namespace aq {
namespace {

struct SpritePart {
    Vector3 localPosition{};
    Rotation rotation{};
    Vector2 size{1.0f, 1.0f};
    Vector2 pivot{0.5f, 0.5f};
    // An empty name here stands for a sprite without a picture, which the measure must skip.
    std::string picture = "p";
    bool active = true;
    bool enabled = true;
};

struct BoundsCase {
    const char* name;
    Vector3 position;
    Rotation rotation;
    Vector3 scale{1.0f, 1.0f, 1.0f};
    std::vector<SpritePart> parts;
    // Offset from the object's position, not a point in the world.
    Vector3 center;
    Vector3 size;
};

void ExpectNear(Vector3 actual, Vector3 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-5f);
    EXPECT_NEAR(actual.y, expected.y, 1e-5f);
    EXPECT_NEAR(actual.z, expected.z, 1e-5f);
}

TEST(WorldBoundsTest, EnclosesShownSpritesAsAnOffsetFromTheObject) {
    // In the quarter-turn case the 2 x 1 sprite stands upright around x = 2 and spans 1.5 to 2.5.
    // Taking in the object's own point stretches that to 0 to 2.5, hence centre 1.25 and width
    // 2.5.
    const BoundsCase cases[] = {
        {"no sprites", {3, 4, 5}, {}, {1, 1, 1}, {}, {0, 0, 0}, {0, 0, 0}},
        {"none shown: hidden, disabled, without picture",
         {3, 4, 5},
         {},
         {1, 1, 1},
         {{.localPosition = {1, 0, 0}, .active = false},
          {.localPosition = {2, 0, 0}, .enabled = false},
          {.localPosition = {3, 0, 0}, .picture = ""}},
         {0, 0, 0},
         {0, 0, 0}},
        {"turned a quarter, away from the object",
         {1, 1, 0},
         {},
         {1, 1, 1},
         {{.localPosition = {2, 0, 0}, .rotation = Rotation::Euler(90), .size = {2, 1}}},
         {1.25f, 0, 0},
         {2.5f, 2, 0}},
        {"scaled object, pivot at the corner",
         {-2, 0, 0},
         {},
         {2, 3, 1},
         {{.pivot = {0, 0}}},
         {1, 1.5f, 0},
         {2, 3, 0}},
        {"mirrored about the vertical axis",
         {0, 0, 0},
         Rotation::HalfTurnY(),
         {1, 1, 1},
         {{.pivot = {0, 0.5f}}},
         {-0.5f, 0, 0},
         {1, 1, 0}},
        {"two sprites",
         {0, 0, 0},
         {},
         {1, 1, 1},
         {{.localPosition = {-1, 0, 0}}, {.localPosition = {0, 2, 0}}},
         {-0.5f, 1, 0},
         {2, 3, 0}},
    };
    HeadlessBackend app(1080, 2160);
    for (const BoundsCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Roots of earlier cases stay in the engine, so a measure that strayed beyond its own
        // root's children would spoil the later cases.
        GameObject* root = app.engine().CreateObject("root");
        root->transform()->SetPosition(c.position);
        root->transform()->SetLocalRotation(c.rotation);
        root->transform()->SetLocalScale(c.scale);
        for (const SpritePart& part : c.parts) {
            GameObject* child = app.engine().CreateObject("part", root->transform());
            child->transform()->SetLocalPosition(part.localPosition);
            child->transform()->SetLocalRotation(part.rotation);
            auto* sprite = child->AddComponent<SpriteRenderer>();
            sprite->SetSprite(Sprite{part.picture, part.size, part.pivot});
            sprite->SetEnabled(part.enabled);
            child->SetActive(part.active);
        }
        const Bounds b = SpriteBoundsAround(root->transform());
        ExpectNear(b.center, c.center);
        ExpectNear(b.size, c.size);
        // Holds for the cases with nothing shown too: their box is a single point at the object.
        EXPECT_TRUE(b.Contains({0, 0, 0}));
    }
}

TEST(WorldBoundsTest, GroundAndRoadMeasureTheSameWay) {
    HeadlessBackend app(1080, 2160);
    GameObject* root = app.engine().CreateObject("piece");
    root->transform()->SetPosition({0, 5, 0});
    auto* sprite = root->AddComponent<SpriteRenderer>();
    sprite->SetSprite(Sprite{"p", {4, 2}, {0.5f, 1.0f}});
    auto* ground = root->AddComponent<Ground>();
    auto* road = root->AddComponent<Road>();
    // The pivot is at the top edge, so the 2-unit-high sprite hangs from 0 down to -2. The
    // object's height of 5 must not show up in the result.
    const Bounds expected{{0, -1, 0}, {4, 2, 0}};
    EXPECT_EQ(ground->GetBounds(), expected);
    EXPECT_EQ(road->GetBounds(), expected);
}

}  // namespace
}  // namespace aq
