/*
 * Runs BackgroundPlane in a headless engine and checks the textured rectangle it builds behind the
 * scene: its corners, texture coordinates, material and place in the object tree. AddPlaneCamera
 * sets up a camera with the component, the next Step triggers the build, and the results are read
 * from the mesh and from the static current() and currentPlane(). Those statics are shared by all
 * instances, so several tests check that a later build, a failed build or the end of the scene
 * leaves no stale rectangle behind.
 */
#include "scenery/background_plane.hpp"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "platform/engine/camera.hpp"
#include "platform/headless/headless_backend.hpp"
#include "platform/draw/mesh.hpp"
#include "platform/render/mesh_filter.hpp"
#include "platform/render/mesh_renderer.hpp"
#include "platform/engine/transform.hpp"

namespace aq {
namespace {

Material Look(std::string texture) {
    Material m;
    // Copied before the string is moved from on the next line; the other order would leave the
    // name unspecified.
    m.name = texture;
    m.mainTexture = std::move(texture);
    return m;
}

// Searches the whole engine by name, so it also finds a rectangle that currentPlane() no longer
// points to.
std::size_t PlaneCount(const Engine& engine) {
    std::size_t n = 0;
    for (const GameObject* o : engine.Objects()) {
        n += o->name() == "_backgroundPlane" ? 1 : 0;
    }
    return n;
}

// The layer type and materials are set after AddComponent and still take effect, because the build
// waits for the next Step. An empty list of looks gives the case without a material.
BackgroundPlane* AddPlaneCamera(Engine& engine, BackgroundPlane::LayerType type,
                                std::vector<Material> looks = {Look("art/world/backdrop.svg")}) {
    GameObject* object = engine.CreateObject("Main Camera");
    object->transform()->SetPosition({0.0f, 0.0f, -10.0f});
    // The camera sits on the same object as the plane component, which reports an error when it
    // finds none there.
    auto* camera = object->AddComponent<Camera>();
    camera->orthographicSize = 10.8f;
    camera->farClipPlane = 100.0f;
    auto* plane = object->AddComponent<BackgroundPlane>();
    plane->layerType = type;
    plane->material = std::move(looks);
    return plane;
}

TEST(BackgroundPlaneTest, ScalesTextureCoordinatesFromTheSafeArea) {
    using LT = BackgroundPlane::LayerType;
    // For a screen 1080 wide, the tiled v is height / 1080 * 2 / 3: 2160 gives 4/3 and 2000 gives
    // about 1.235. The value 7 names no layer type and must collapse the coordinates to zero.
    const struct {
        const char* name;
        LT type;
        float safeHeight;
        float uMax, vMax;
    } cases[] = {
        {"original, full screen", LT::Original, 2160.0f, 0.4f, 0.8f},
        {"tiled, full screen", LT::Tiled, 2160.0f, 1.0f / 3.0f, 4.0f / 3.0f},
        {"tiled, notched", LT::Tiled, 2000.0f, 1.0f / 3.0f, 2000.0f / 1080.0f * 2.0f / 3.0f},
        {"unknown type", static_cast<LT>(7), 2160.0f, 0.0f, 0.0f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        HeadlessBackend app(1080, 2160);
        // The area starts at 80 in every case, yet a height of 2160 still gives the full-screen
        // values: the height counts, not the offset.
        app.SetSafeArea({0.0f, 80.0f, 1080.0f, c.safeHeight});
        BackgroundPlane* plane = AddPlaneCamera(app.engine(), c.type);
        app.Step();
        ASSERT_NE(plane->mesh(), nullptr);
        const auto& uv = plane->mesh()->uv;
        ASSERT_EQ(uv.size(), 4u);
        // The corners run top left, top right, bottom left, bottom right, so v is largest in the
        // first two.
        EXPECT_FLOAT_EQ(uv[0].x, 0.0f);
        EXPECT_FLOAT_EQ(uv[0].y, c.vMax);
        EXPECT_FLOAT_EQ(uv[1].x, c.uMax);
        EXPECT_FLOAT_EQ(uv[1].y, c.vMax);
        EXPECT_FLOAT_EQ(uv[2].x, 0.0f);
        EXPECT_FLOAT_EQ(uv[2].y, 0.0f);
        EXPECT_FLOAT_EQ(uv[3].x, c.uMax);
        EXPECT_FLOAT_EQ(uv[3].y, 0.0f);
    }
    // The unscaled y is 2000 / 1080 * 2, about 3.704, and a third of it is the v used by the
    // notched case.
    EXPECT_NEAR(BackgroundPlane::TextureScale(LT::Tiled, 1080, 2000, 1080).y / 3.0f, 1.235f, 1e-3f);
}

TEST(BackgroundPlaneTest, CoversTheViewJustInFrontOfTheFarPlane) {
    HeadlessBackend app(1080, 2160);
    BackgroundPlane* plane = AddPlaneCamera(app.engine(), BackgroundPlane::LayerType::Original);
    app.Step();

    // Safe to dereference only after a step has built the mesh.
    const Mesh& mesh = *plane->mesh();
    EXPECT_EQ(mesh.name, "Background mesh");
    // The camera at z -10 sees 10.8 units up and down and 5.4 to each side.
    const float z = -10.0f + 99.9f;
    // The half width follows from the screen's shape: 10.8 * 1080 / 2160 = 5.4. The depth is 0.1
    // short of the far plane at 100, so the rectangle is not clipped away.
    const Vector3 corners[] = {
        {-5.4f, 10.8f, z}, {5.4f, 10.8f, z}, {-5.4f, -10.8f, z}, {5.4f, -10.8f, z}};
    ASSERT_EQ(mesh.vertices.size(), 4u);
    for (int i = 0; i < 4; ++i) {
        EXPECT_NEAR(mesh.vertices[i].x, corners[i].x, 1e-4f) << i;
        EXPECT_NEAR(mesh.vertices[i].y, corners[i].y, 1e-4f) << i;
        EXPECT_NEAR(mesh.vertices[i].z, corners[i].z, 1e-4f) << i;
    }
    // Two triangles sharing the edge from corner 1 to corner 2, both clockwise as the camera sees
    // them.
    EXPECT_EQ(mesh.triangles, (std::vector<int>{0, 1, 2, 2, 1, 3}));
    EXPECT_EQ(mesh.normals.size(), 4u);
    EXPECT_TRUE(mesh.IsValid());

    GameObject* shown = BackgroundPlane::currentPlane();
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->name(), "_backgroundPlane");
    EXPECT_EQ(shown->transform()->parent(), plane->transform());
    // The parent camera stands at z -10 while the rectangle stays at the world origin, so the
    // mesh's vertices can be read as world coordinates.
    EXPECT_EQ(shown->transform()->position(), Vector3(0.0f, 0.0f, 0.0f));
    EXPECT_EQ(shown->GetComponent<MeshFilter>()->mesh, plane->mesh());
    EXPECT_EQ(shown->GetComponent<MeshRenderer>()->material.mainTexture, "art/world/backdrop.svg");
    EXPECT_EQ(BackgroundPlane::current(), plane);

    // Drawn full screen with its texture.
    const DrawList& frame = app.lastFrame();
    const DrawCommand* drawn = frame.FindPicture("art/world/backdrop.svg");
    ASSERT_NE(drawn, nullptr);
    EXPECT_EQ(drawn->kind, DrawKind::Mesh);
}

TEST(BackgroundPlaneTest, ABuildReplacesThePreviousRectangle) {
    HeadlessBackend app(1080, 2160);
    BackgroundPlane* plane =
        AddPlaneCamera(app.engine(), BackgroundPlane::LayerType::Tiled, {Look("a"), Look("b")});
    app.Step();
    std::set<std::string> chosen;
    // Each build takes one of the two looks; 40 builds leave ample room for both to come up.
    for (int i = 0; i < 40; ++i) {
        plane->CreateBackground();
        // The count is taken after a step, so a removal carried out during the frame is included.
        app.Step();
        EXPECT_EQ(PlaneCount(app.engine()), 1u);
        chosen.insert(
            BackgroundPlane::currentPlane()->GetComponent<MeshRenderer>()->material.mainTexture);
    }
    EXPECT_EQ(chosen, (std::set<std::string>{"a", "b"}));

    // Another instance's build removes this one's rectangle too.
    BackgroundPlane* other = AddPlaneCamera(app.engine(), BackgroundPlane::LayerType::Tiled);
    app.Step();
    EXPECT_EQ(PlaneCount(app.engine()), 1u);
    EXPECT_EQ(BackgroundPlane::currentPlane()->transform()->parent(), other->transform());
}

TEST(BackgroundPlaneTest, WithoutACameraLogsTheErrorAndLeavesNoRectangle) {
    HeadlessBackend app(1080, 2160);
    AddPlaneCamera(app.engine(), BackgroundPlane::LayerType::Tiled);
    app.Step();
    // Makes sure there is a rectangle to lose; without it the zero count below would prove
    // nothing.
    ASSERT_EQ(PlaneCount(app.engine()), 1u);

    auto* stray = app.engine().CreateObject("No camera")->AddComponent<BackgroundPlane>();
    stray->material = {Look("a")};
    app.Step();
    EXPECT_TRUE(app.log().Contains("BackgroundPlane must be attached to a Camera object."));
    // The failed build also removes the rectangle of the first, working camera.
    EXPECT_EQ(PlaneCount(app.engine()), 0u);
    EXPECT_EQ(BackgroundPlane::currentPlane(), nullptr);
    EXPECT_EQ(stray->mesh(), nullptr);
    app.Step();  // the game goes on
}

TEST(BackgroundPlaneTest, WithoutAMaterialLogsAndLeavesNoRectangle) {
    HeadlessBackend app(1080, 2160);
    // The camera is present here, so the empty material list is the sole reason for the failure.
    AddPlaneCamera(app.engine(), BackgroundPlane::LayerType::Tiled, {});
    app.Step();
    EXPECT_TRUE(app.log().Contains(BackgroundPlane::kNoMaterialError));
    EXPECT_EQ(PlaneCount(app.engine()), 0u);
}

// The inner block destroys the whole backend, and with it the engine's objects. The statics
// outlive it and must be null by then, or the next build would reach for a destroyed object.
TEST(BackgroundPlaneTest, ForgetsTheRectangleWhenTheSceneGoes) {
    {
        HeadlessBackend app(1080, 2160);
        AddPlaneCamera(app.engine(), BackgroundPlane::LayerType::Tiled);
        app.Step();
        ASSERT_NE(BackgroundPlane::currentPlane(), nullptr);
    }
    EXPECT_EQ(BackgroundPlane::currentPlane(), nullptr);
    EXPECT_EQ(BackgroundPlane::current(), nullptr);
    // A new scene builds without touching the old one's objects.
    HeadlessBackend app(1080, 2160);
    AddPlaneCamera(app.engine(), BackgroundPlane::LayerType::Tiled);
    app.Step();
    EXPECT_EQ(PlaneCount(app.engine()), 1u);
}

}  // namespace
}  // namespace aq
