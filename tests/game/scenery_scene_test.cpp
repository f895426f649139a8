// The scenery through the real scene: the background plane on the main camera, the bunting
// of each biome swayed by the tilt, and the random colours placed on the interface.

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "game/game_scene.hpp"
#include "game/scene_config.hpp"
#include "persistence/localizator.hpp"
#include "platform/base/random.hpp"
#include "platform/draw/mesh.hpp"
#include "platform/engine/camera.hpp"
#include "platform/engine/physics2d.hpp"
#include "platform/engine/transform.hpp"
#include "platform/headless/headless_backend.hpp"
#include "platform/physics/physics_world.hpp"
#include "platform/physics/rigidbody2d.hpp"
#include "platform/render/mesh_renderer.hpp"
#include "platform/render/particle_system.hpp"
#include "platform/render/sprite_renderer.hpp"
#include "platform/store/memory_preference_store.hpp"
#include "platform/ui/image.hpp"
#include "play/level_manager.hpp"
#include "scenery/background_plane.hpp"
#include "scenery/bunting.hpp"
#include "scenery/external_world_creator.hpp"
#include "scenery/lamp.hpp"
#include "scenery/random_color.hpp"
#include "scenery/random_image_color.hpp"
#include "support/scene_globals.hpp"

namespace aq {
namespace {

// Held by the scene's clock pin, so random choices made while building and playing repeat from run
// to run.
constexpr uint64_t kClock = 0x5EED2026ULL;

// The scene's settings with every background of one biome, so the world is that biome.
SceneConfig ConfigFor(GameVariables::Biom biom) {
    // Filters the backgrounds to the wanted biome, then fills the list up to kBiomCount with
    // copies of the first one left, so any index drawn from it gives that biome. The settings must
    // hold at least one background for the biome, because front() needs a non-empty list.
    SceneConfig config = LoadSceneConfig();
    WorldConfig& w = config.world;
    std::erase_if(w.backgrounds, [biom](const BackgroundConfig& b) { return b.biom != biom; });
    w.backgrounds.resize(kBiomCount, w.backgrounds.front());
    return config;
}

// The whole scene headless over an in-memory store, for one biome.
class BiomeScene {
  public:
    explicit BiomeScene(GameVariables::Biom biom, int width = 540, int height = 1080)
        : app_(width, height) {
        // The store is put in place before the scene is built, so that building can already read
        // from it. No how-to-play mark is stored and no start-up window is answered, so tests here
        // mostly act on the parts directly and not through button taps.
        scene_globals::Begin(&prefs_);
        scene_ = BuildGameScene(app_.engine(), ConfigFor(biom));
        app_.Step();
    }
    ~BiomeScene() {
        // The objects go first, while the globals and the store still exist. Left to the members'
        // own destruction, prefs_ would be gone before app_, since members are destroyed in
        // reverse order of declaration.
        app_.engine().Clear();
        scene_globals::End();
    }

    HeadlessBackend& app() { return app_; }
    GameScene& scene() { return scene_; }

    std::size_t Count(std::string_view name) {
        std::size_t n = 0;
        for (const GameObject* o : app_.engine().Objects()) {
            n += o->name() == name ? 1 : 0;
        }
        return n;
    }

    // How far each hanging body sits to the right of the joint it hangs from.
    std::vector<float> Swings() {
        // Pairs hanger i with picture i, so the pictures of the hanging bodies must come first in
        // their list and in the same order. Zero means hanging straight down, a positive value a
        // swing to the right. The scene must have bunting.
        std::vector<float> out;
        const Bunting& bunting = *scene_.scenery.bunting;
        for (std::size_t i = 0; i < bunting.hangers.size(); ++i) {
            out.push_back(bunting.pictures[i]->bounds().center.x -
                          bunting.hangers[i]->position().x);
        }
        return out;
    }

  private:
    // Declared first, so the pin is set before the scene is built and released only after
    // everything else is destroyed.
    Random::ClockPin clockPin_{kClock};
    HeadlessBackend app_;
    MemoryPreferenceStore prefs_;
    GameScene scene_;
};

TEST(SceneryScene, ThePlaneFillsTheMainCameraWithTiledCoordinates) {
    BiomeScene s(GameVariables::Biom::London, 1080, 2160);
    BackgroundPlane* plane = s.scene().scenery.backgroundPlane;
    ASSERT_NE(plane, nullptr);
    EXPECT_EQ(plane->gameObject(), s.scene().mainCamera->gameObject());
    ASSERT_NE(plane->mesh(), nullptr);
    const auto& uv = plane->mesh()->uv;
    ASSERT_EQ(uv.size(), 4u);
    // Corner 1 is the top right. Its vertical coordinate follows the view's height over its width,
    // times 2/3: 2160 / 1080 * 2/3 = 4/3. The horizontal one is 1/3.
    EXPECT_FLOAT_EQ(uv[1].x, 1.0f / 3.0f);
    EXPECT_FLOAT_EQ(uv[1].y, 4.0f / 3.0f);
    EXPECT_EQ(s.Count("_backgroundPlane"), 1u);

    // A notched phone: the safe area shrinks and the plane is built again for it.
    s.app().SetSafeArea({0.0f, 80.0f, 1080.0f, 2000.0f});
    s.app().Step();
    s.app().Step();
    EXPECT_EQ(s.Count("_backgroundPlane"), 1u);
    // Read through current() and not through the earlier pointer, since the plane has been
    // rebuilt. The same rule with the reduced height gives 2000 / 1080 * 2/3, about 1.235 in place
    // of 1.333.
    EXPECT_NEAR(BackgroundPlane::current()->mesh()->uv[1].y, 2000.0f / 1080.0f * 2.0f / 3.0f,
                1e-5f);
}

TEST(SceneryScene, AResizeLeavesExactlyOnePlaneCoveringTheNewView) {
    BiomeScene s(GameVariables::Biom::Desert);
    s.app().SetScreenSize(900, 1600);
    s.app().Step();
    s.app().Step();
    EXPECT_EQ(s.Count("_backgroundPlane"), 1u);
    const Mesh& mesh = *BackgroundPlane::current()->mesh();
    const Camera& cam = *s.scene().mainCamera;
    // Projects the mesh's top right corner back to the screen, where it must land on the corner of
    // the new 900 by 1600 view to within half a pixel. A plane still sized for the old 540 by 1080
    // view would miss it.
    const Vector3 topRight = cam.WorldToScreenPoint(mesh.vertices[1]);
    EXPECT_NEAR(topRight.x, 900.0f, 0.5f);
    EXPECT_NEAR(topRight.y, 1600.0f, 0.5f);
}

TEST(SceneryScene, ThePlaneShowsAroundTheLevelSelectionAndTheWorldDuringPlay) {
    BiomeScene s(GameVariables::Biom::Paris);
    const DrawList& shown = s.app().lastFrame();
    // The plane is the one thing drawn as a mesh here, so a count of one means that it is shown,
    // and shown once.
    EXPECT_EQ(shown.Count(DrawKind::Mesh), 1u);
    // The world is covered by the selection, so it is not drawn behind it.
    EXPECT_EQ(shown.FindPicture("art/biomes/paris_background.svg"), nullptr);

    // Starts the level on the manager and hides the selection by hand, which leaves out the button
    // tap and any window that could stand in front of it.
    s.scene().levelManager->StartLevel(1);
    s.scene().selection.root->SetActive(false);
    s.app().Step();
    EXPECT_NE(s.app().lastFrame().FindPicture("art/biomes/paris_background.svg"), nullptr);
}

TEST(SceneryScene, EveryBiomeHangsItsBuntingWithLampsOverTheRoad) {
    for (int i = 0; i < kBiomCount; ++i) {
        // Turns the index into a biome, which relies on the biomes being numbered from 0 to
        // kBiomCount - 1 without gaps.
        const auto biom = static_cast<GameVariables::Biom>(i);
        SCOPED_TRACE(std::string(Name(biom)));
        BiomeScene s(biom);
        // The selection covers the world, so it has to be hidden and a frame drawn before the
        // bunting can appear in the draw list.
        s.scene().selection.root->SetActive(false);
        s.app().Step();
        Bunting* bunting = s.scene().scenery.bunting;
        ASSERT_NE(bunting, nullptr);
        ASSERT_FALSE(bunting->hangers.empty());
        for (Rigidbody2D* body : bunting->hangers) {
            const Lamp* lamp = body->GetComponent<Lamp>();
            ASSERT_NE(lamp, nullptr);
            // The lamp must refer to the very body it sits on; pointing at a neighbour's would
            // make it act on the wrong hanger.
            EXPECT_EQ(lamp->rigidBody, body);
            EXPECT_GT(body->position().y, 0.5f);  // above the road and its vehicles
        }
        // Looks in the drawn frame, because bunting that exists in the scene could still be
        // outside the view or covered.
        EXPECT_NE(s.app().lastFrame().FindPicture(bunting->pictures[0]->sprite.name), nullptr);
    }
}

TEST(SceneryScene, ATiltSwingsTheHangingBodiesAndUprightBringsThemBack) {
    BiomeScene s(GameVariables::Biom::Tokio);
    s.scene().selection.root->SetActive(false);
    // Lets the bodies settle first, so the swing measured after the tilt is due to the tilt. The
    // small tolerance leaves room for a remaining sway.
    s.app().Advance(4.0f);
    for (float swing : s.Swings()) {
        EXPECT_NEAR(swing, 0.0f, 0.03f);
    }

    // Gravity points purely to the right with no downward pull, as if the device lay on its side,
    // so each body must move clearly past 0.1 within a second.
    s.app().SetTilt({1.0f, 0.0f});
    s.app().Advance(1.0f);
    EXPECT_EQ(Physics2D::gravity(), Vector2(1.0f, 0.0f));
    for (float swing : s.Swings()) {
        EXPECT_GT(swing, 0.1f);
    }

    s.app().SetTilt({0.0f, -1.0f});
    // Given longer than the first settling, since the bodies now start from a wide swing and need
    // time to lose it.
    s.app().Advance(6.0f);
    for (float swing : s.Swings()) {
        EXPECT_NEAR(swing, 0.0f, 0.03f);
    }
}

TEST(SceneryScene, ATapOnAHangingPictureNudgesIt) {
    BiomeScene s(GameVariables::Biom::Desert);
    s.scene().selection.root->SetActive(false);
    s.app().Advance(4.0f);
    // The body and the picture share index 1, so the tap on this picture has to move this body.
    Rigidbody2D* body = s.scene().scenery.bunting->hangers[1];
    const SpriteRenderer* picture = s.scene().scenery.bunting->pictures[1];
    const Bounds b = picture->bounds();
    // The hanging pictures belong to the world camera's view, so the tap point is worked out with
    // that camera and not with the main one.
    const Vector3 at = s.scene().worldCamera->WorldToScreenPoint(b.center);
    s.app().Tap(at.xy());
    s.app().Advance(0.2f);
    // The body was at rest after four seconds, so any real sideways speed comes from the tap. The
    // absolute value is taken because the direction of the nudge is not part of the check.
    EXPECT_GT(std::fabs(body->velocity().x), 0.2f);
}

TEST(SceneryScene, TheSwayRepeatsExactlyForTheSameTilts) {
    // Each call builds its own scene and replays the same 180 tilts. The sine reaches about 9
    // radians, nearly one and a half cycles, so the bodies are pulled both ways.
    auto run = [] {
        BiomeScene s(GameVariables::Biom::London);
        std::vector<Vector2> out;
        for (int frame = 0; frame < 180; ++frame) {
            s.app().SetTilt({std::sin(static_cast<float>(frame) * 0.05f), -1.0f});
            s.app().Step();
        }
        for (Rigidbody2D* body : s.scene().scenery.bunting->hangers) {
            out.push_back(body->position());
        }
        return out;
    };
    // The positions are compared exactly, with no tolerance. Any dependence on real time, or state
    // left behind by the first scene, would show up as a difference.
    EXPECT_EQ(run(), run());
}

TEST(SceneryScene, OrnamentsAndPennantsTakeRandomColours) {
    BiomeScene s(GameVariables::Biom::London);
    int ornaments = 0;
    for (const GameObject* o : s.app().engine().Objects()) {
        // Inactive ornaments are passed over, because they take their colour only once they are
        // shown.
        if (!o->GetComponent<RandomImageColor>() || !o->activeInHierarchy()) {
            continue;
        }
        ++ornaments;
        const Color c = o->GetComponent<Image>()->color;
        EXPECT_FLOAT_EQ(c.a, 0.9f);
        // At least one channel must be bright, so no ornament comes out nearly black. The tiny
        // allowance covers float rounding at exactly 0.7.
        EXPECT_GE(std::max({c.r, c.g, c.b}), 0.7f - 1e-6f);
    }
    EXPECT_EQ(ornaments, 2);  // the selection's; the completion window's wait for it to show

    // The pennants take the bunting's table in order.
    const Bunting& bunting = *s.scene().scenery.bunting;
    const auto* table = bunting.GetComponent<RandomColor>();
    ASSERT_NE(table, nullptr);
    // Picture i takes colour i with no wrapping round, so the table must hold at least as many
    // colours as there are pictures.
    for (std::size_t i = 0; i < bunting.pictures.size(); ++i) {
        EXPECT_EQ(bunting.pictures[i]->color, table->color[i]) << i;
    }
}

TEST(SceneryScene, EachFireworkShellTakesTheNextColourOfItsTable) {
    BiomeScene s(GameVariables::Biom::Paris);
    const RandomColor* table = s.scene().scenery.fireworkColours;
    ASSERT_NE(table, nullptr);
    // Called on the manager directly, so the shells can be checked without completing a level. The
    // later count of three also requires that no other firework was in the scene.
    s.scene().levelManager->InstantiateFirework(3);
    std::vector<const ParticleSystem*> rings;
    for (const GameObject* o : s.app().engine().Objects()) {
        if (o->name() == "Firework") {
            // The flash keeps its own colour; the outer ring takes the shell's.
            rings.push_back(
                o->transform()->children()[1]->gameObject()->GetComponent<ParticleSystem>());
        }
    }
    ASSERT_EQ(rings.size(), 3u);
    for (std::size_t i = 0; i < rings.size(); ++i) {
        // Shells are matched to table entries by their place in the engine's object list, so the
        // check depends on that order being the order in which they took their colours.
        const Color c = rings[i]->startColor;
        // The table's own alpha is put into the compared colour, so only red, green and blue are
        // tested and the ring may use a different opacity.
        EXPECT_EQ(Color(c.r, c.g, c.b, table->color[i].a), table->color[i]) << i;
    }
}

}  // namespace
}  // namespace aq
