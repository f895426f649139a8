/*
 * Builds the world around the puzzle (background, road with vehicle, ground) in a headless engine
 * and checks its sizes, its random choices, its log lines and the camera placed against it.
 * BuildWorld supplies a scene with creator, camera and manager, and a Step or a direct call to
 * Build creates the world. Sizes follow from the safe area at 100 pixels a unit, so 1080 x 2160
 * becomes 10.8 x 21.6. Build also sets the global GameVariables::GameBiom, which ties the ground
 * to the chosen background. The camera can be placed only once a world exists.
 */
#include "scenery/external_world_creator.hpp"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "platform/engine/camera.hpp"
#include "platform/headless/headless_backend.hpp"
#include "platform/base/log.hpp"
#include "platform/render/sprite_renderer.hpp"
#include "platform/engine/transform.hpp"
#include "scenery/background.hpp"
#include "scenery/ground.hpp"
#include "scenery/road.hpp"
#include "scenery/vehicle.hpp"
#include "scenery_fixture.hpp"

namespace aq {
namespace {

using test::BuildWorld;
using test::kBackgroundHeight;
using test::kRoadHeight;

TEST(ExternalWorldCreatorTest, SizesTheWorldFromTheSafeArea) {
    HeadlessBackend app(1080, 2160);
    const test::WorldScene scene = BuildWorld(app.engine());
    app.Step();

    ExternalWorldCreator& world = *scene.creator;
    // The copies read below are null when the build fails, so the test stops here in that case.
    ASSERT_TRUE(world.built());
    // An orthographic size is half the view's height: 21.6 / 2.
    EXPECT_FLOAT_EQ(scene.camera->orthographicSize, 10.8f);
    for (const SpriteRenderer* sprite : world.background->sprites) {
        EXPECT_FLOAT_EQ(sprite->size.x, 10.8f);
        EXPECT_FLOAT_EQ(sprite->size.y, kBackgroundHeight);
    }
    // The road is 12 units wider than the view of 10.8, and the vehicle runs between its two ends
    // at plus and minus 22.8 / 2 = 11.4.
    EXPECT_FLOAT_EQ(world.road->roadSprite->size.x, 22.8f);
    ASSERT_NE(world.road->vehicle, nullptr);
    EXPECT_FLOAT_EQ(world.road->vehicle->startPosition.x, 11.4f);
    EXPECT_FLOAT_EQ(world.road->vehicle->endPosition.x, -11.4f);

    const float b = world.background->GetBounds().size.y;
    EXPECT_FLOAT_EQ(b, kBackgroundHeight);
    EXPECT_FLOAT_EQ(world.ground->groundSprite->size.x, 10.8f);
    // The ground takes whatever height the background leaves of the 21.6 units.
    EXPECT_FLOAT_EQ(world.ground->groundSprite->size.y, 21.6f - b);

    // The copies hang under the creator; the ground lies directly below the road.
    EXPECT_EQ(world.background->transform()->parent(), world.thisTransform);
    EXPECT_EQ(world.background->transform()->localPosition(), Vector3(0.0f, 0.0f, 0.0f));
    EXPECT_EQ(world.ground->transform()->parent(), world.thisTransform);
    EXPECT_EQ(world.ground->transform()->localPosition(), Vector3(0.0f, -kRoadHeight, 0.0f));
    EXPECT_NEAR(world.ground->GetBounds().max().y, 0.0f, 1e-5f);
}

TEST(ExternalWorldCreatorTest, LogsTheChoiceAndTheSizes) {
    HeadlessBackend app(1080, 2160);
    // A safe area shorter than the screen, so that the two heights in the log can be told apart.
    app.SetSafeArea({0.0f, 60.0f, 1080.0f, 2000.0f});
    const test::WorldScene scene = BuildWorld(app.engine());
    app.Step();

    const auto lines = app.log().lines();
    auto at = std::find(lines.begin(), lines.end(), "ChooseBackground");
    ASSERT_NE(at, lines.end());
    // Guards the reads up to at + 4 below.
    ASSERT_GE(lines.end() - at, 5);
    // The line after the heading is the index of the chosen background, one of the first five.
    const int i = std::stoi(*(at + 1));
    EXPECT_GE(i, 0);
    EXPECT_LT(i, 5);
    EXPECT_EQ(*(at + 2), "2000");  // safe-area height
    EXPECT_EQ(*(at + 3), "2160");  // screen height
    EXPECT_EQ(*(at + 4), LogNumber(kBackgroundHeight));
    // The ground is measured from the safe area, 2000 / 100 = 20 units, not from the screen's
    // 21.6.
    EXPECT_FLOAT_EQ(scene.creator->ground->groundSprite->size.y, 20.0f - kBackgroundHeight);
}

TEST(ExternalWorldCreatorTest, BuildsOnceHoweverOftenAsked) {
    HeadlessBackend app(1080, 2160);
    const test::WorldScene scene = BuildWorld(app.engine());
    // The frames that follow also run the creator's own start, which must find the world already
    // there instead of building a second one.
    ASSERT_TRUE(scene.creator->Build());  // before any Start, as a level start may
    Background* background = scene.creator->background;
    app.Frames(3);
    EXPECT_TRUE(scene.creator->Build());
    EXPECT_EQ(scene.creator->background, background);
    std::size_t chosen = 0;
    for (const auto& line : app.log().lines()) {
        // The heading is logged once per choice, so counting it shows a second build even if the
        // pointer stayed the same.
        chosen += line == "ChooseBackground" ? 1 : 0;
    }
    EXPECT_EQ(chosen, 1u);
}

TEST(ExternalWorldCreatorTest, DrawsOnlyTheFirstFiveBackgroundsAndAGroundOfTheirBiome) {
    HeadlessBackend app(1080, 2160);
    WorldConfig config = test::FiveBiomWorld();
    // A sixth background that can never be drawn, and a second ground per biome.
    BackgroundConfig sixth = config.backgrounds[0];
    // Otherwise a copy of the first background, so its picture is the one thing that gives it
    // away.
    sixth.sprites[0].picture = "sixth";
    config.backgrounds.push_back(sixth);
    // The bound is the fixed 5, not the size of the list, which grows inside the loop.
    for (int i = 0; i < 5; ++i) {
        GroundConfig second = config.grounds[static_cast<std::size_t>(i)];
        second.sprite.picture += "_second";
        config.grounds.push_back(second);
    }

    std::set<std::string> backgroundsSeen;
    std::set<std::string> groundsSeen;
    // With five equally likely backgrounds, the chance that a given one is missing after 80 runs
    // is 0.8 to the power 80, about 2 in 100 million.
    for (int run = 0; run < 80; ++run) {
        ExternalWorldCreator* world = app.engine().Instantiate<ExternalWorldCreator>(
            MakeExternalWorldPrefab(config, nullptr));
        ASSERT_TRUE(world->Build());
        const std::string picture = world->background->sprites[0]->sprite.name;
        backgroundsSeen.insert(picture);
        EXPECT_NE(picture, "sixth");
        EXPECT_EQ(GameVariables::GameBiom, world->background->biom);
        EXPECT_EQ(world->ground->biom, GameVariables::GameBiom);
        const std::string ground = world->ground->groundSprite->sprite.name;
        // A match at position 0 means the name starts with the biome's picture, which accepts both
        // the first ground and the one ending in "_second".
        EXPECT_EQ(ground.rfind(test::BiomPicture("ground", GameVariables::GameBiom), 0), 0u)
            << ground;
        groundsSeen.insert(ground);
        // Each world is removed before the next is made, so they do not pile up in the engine.
        app.engine().Destroy(world->gameObject());
        app.Step();
    }
    EXPECT_EQ(backgroundsSeen.size(), 5u);
    // There are five first grounds, so a sixth name means that some biome has shown both of its
    // own.
    EXPECT_GT(groundsSeen.size(), 5u);  // both grounds of a biome get drawn
}

TEST(ExternalWorldCreatorTest, IncompleteTemplatesBuildNothingAndSaySo) {
    struct Case {
        const char* name;
        // A plain function pointer is enough because the lambdas below capture nothing. Each one
        // damages a complete configuration in a single place.
        void (*spoil)(WorldConfig&);
        const char* expected;
    };
    const Case cases[] = {
        {"four backgrounds", [](WorldConfig& c) { c.backgrounds.pop_back(); },
         "needs 5 background templates, has 4"},
        {"a biome without ground", [](WorldConfig& c) { c.grounds.erase(c.grounds.begin() + 2); },
         "no ground template for the biome Mountains of background template 2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HeadlessBackend app(1080, 2160);
        WorldConfig config = test::FiveBiomWorld();
        // The damage has to come before BuildWorld, which makes the scene from this configuration.
        c.spoil(config);
        const test::WorldScene scene = BuildWorld(app.engine(), config);
        app.Step();
        EXPECT_FALSE(scene.creator->built());
        // No background remains even when it is the ground that lacks a template, so a failed
        // build leaves no half-made world.
        EXPECT_EQ(scene.creator->background, nullptr);
        EXPECT_EQ(scene.creator->ground, nullptr);
        EXPECT_TRUE(app.log().Contains(
            std::string("ExternalWorldCreator cannot build the world: ") + c.expected));
        // Nothing to measure: the camera stays where it was.
        EXPECT_FALSE(scene.manager->PlaceCamera());
        EXPECT_EQ(scene.camera->transform()->position(), Vector3(0.0f, 0.0f, -10.0f));
    }
}

TEST(CameraManagerTest, PutsTheTopOfTheViewAtTheTopOfTheBackground) {
    HeadlessBackend app(1080, 2160);
    const test::WorldScene scene = BuildWorld(app.engine());
    app.Step();

    const float top = scene.creator->background->GetBounds().max().y;
    EXPECT_FLOAT_EQ(top, kBackgroundHeight);
    const Vector3 eye = scene.camera->transform()->position();
    EXPECT_FLOAT_EQ(eye.x, 0.0f);
    // The camera's centre lies half a view, 10.8 units, below the top edge of the background.
    EXPECT_FLOAT_EQ(eye.y, kBackgroundHeight - 10.8f);
    EXPECT_FLOAT_EQ(eye.z, -10.0f);
    // Viewport coordinates run from 0 to 1, so (0.5, 1) is the middle of the upper edge and (1,
    // 0.5) below is the middle of the right one.
    EXPECT_FLOAT_EQ(scene.camera->ViewportToWorldPoint({0.5f, 1.0f, 0.0f}).y, top);
    // The view's width is the safe area's at 100 pixels a unit: the background fills it.
    EXPECT_FLOAT_EQ(scene.camera->ViewportToWorldPoint({1.0f, 0.5f, 0.0f}).x, 5.4f);
}

TEST(CameraManagerTest, WithoutAWorldLeavesTheCameraAlone) {
    HeadlessBackend app(1080, 2160);
    GameObject* cameraObject = app.engine().CreateObject("Camera");
    // A position off the origin, so that a reset to a default place would be noticed as well as a
    // move.
    cameraObject->transform()->SetPosition({1.0f, 2.0f, -10.0f});
    auto* manager = cameraObject->AddComponent<CameraManager>();
    app.Step();
    EXPECT_FALSE(manager->PlaceCamera());
    EXPECT_EQ(cameraObject->transform()->position(), Vector3(1.0f, 2.0f, -10.0f));
}

}  // namespace
}  // namespace aq
