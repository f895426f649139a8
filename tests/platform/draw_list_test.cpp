/*
 * Checks the order and content of the draw list that a HeadlessBackend step leaves in lastFrame().
 * The fixture makes cameras that each see one layer and sprites placed on a chosen layer. After
 * Step, Names reduces every command to one string, so a whole frame can be compared as a list.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/camera.hpp"
#include "platform/engine/canvas.hpp"
#include "platform/headless/headless_backend.hpp"
#include "platform/ui/image.hpp"
#include "platform/render/mesh_filter.hpp"
#include "platform/render/mesh_renderer.hpp"
#include "platform/engine/rect_transform.hpp"
#include "platform/render/sprite_renderer.hpp"
#include "platform/ui/text.hpp"

namespace aq {
namespace {

std::vector<std::string> Names(const DrawList& list) {
    std::vector<std::string> out;
    for (const DrawCommand& c : list.commands) {
        // The prefix keeps a text apart from a picture of the same name.
        out.push_back(c.kind == DrawKind::Text ? "text:" + c.text : c.picture);
    }
    return out;
}

class DrawListTest : public ::testing::Test {
  protected:
    DrawListTest() : app(1000, 1000) {}

    Camera* MakeCamera(const char* name, float depth, int layer) {
        GameObject* o = app.engine().CreateObject(name);
        o->transform()->SetPosition({0, 0, -10});
        auto* cam = o->AddComponent<Camera>();
        // A half-height of 5 on the square 1000x1000 screen gives a 10x10 view, or 100 pixels per
        // unit.
        cam->orthographicSize = 5;
        cam->depth = depth;
        // The mask holds one bit per layer, so a camera made for layer 3 would get 8 and see
        // nothing else.
        cam->cullingMask = 1u << layer;
        return cam;
    }
    SpriteRenderer* MakeSprite(const char* picture, int layer, float z = 0, int order = 0) {
        GameObject* o = app.engine().CreateObject(picture);
        o->SetLayer(layer);
        o->transform()->SetPosition({0, 0, z});
        auto* r = o->AddComponent<SpriteRenderer>();
        r->SetSprite({picture});
        r->sortingOrder = order;
        return r;
    }

    HeadlessBackend app;
};

TEST_F(DrawListTest, BackgroundThenWorldThenFieldThenInterface) {
    // Made in a scrambled order on purpose: cameras and interface decide, not creation.
    Camera* field = MakeCamera("field", 1, kFieldLayer);
    MakeSprite("tile", kFieldLayer);
    Camera* main = MakeCamera("main", -1, kDefaultLayer);
    MakeCamera("world", 0, kWorldLayer);
    MakeSprite("house", kWorldLayer);

    GameObject* plane = app.engine().CreateObject("_backgroundPlane", main->transform());
    auto mesh = std::make_shared<Mesh>();
    // Corners at 5 units either way fill the view exactly, in the order top-left, top-right,
    // bottom-left, bottom-right.
    mesh->vertices = {{-5, 5, 990}, {5, 5, 990}, {-5, -5, 990}, {5, -5, 990}};
    mesh->triangles = {0, 1, 2, 2, 1, 3};
    mesh->uv = {{0, 0.8f}, {0.4f, 0.8f}, {0, 0}, {0.4f, 0}};
    // The plane gets no layer of its own; it is drawn by the main camera, which sees only the
    // default layer.
    plane->AddComponent<MeshFilter>()->mesh = mesh;
    plane->AddComponent<MeshRenderer>()->material = {"sky", Color::white(), "sky_texture"};

    // The canvas objects get no layer either, yet they are expected after all three cameras'
    // pictures, with the label before the icon as they were created.
    GameObject* ui = app.engine().CreateObject("canvas");
    ui->AddComponent<Canvas>();
    GameObject* label = app.engine().CreateObject("label", ui->transform());
    label->AddComponent<RectTransform>();
    label->AddComponent<Text>()->text = "12";
    GameObject* icon = app.engine().CreateObject("icon", ui->transform());
    icon->AddComponent<RectTransform>();
    icon->AddComponent<Image>()->sprite = {"star"};

    app.Step();
    // Camera depths -1, 0 and 1 put the sky first, then the house, then the tile, although the
    // tile was made first.
    EXPECT_EQ(Names(app.lastFrame()),
              (std::vector<std::string>{"sky_texture", "house", "tile", "text:12", "star"}));
    const DrawCommand& sky = app.lastFrame().commands[0];
    EXPECT_EQ(sky.kind, DrawKind::Mesh);
    EXPECT_EQ(sky.vertices.size(), 4u);
    // Mesh vertices arrive in screen pixels: (5 + 5) * 100 = 1000 across and (-5 + 5) * 100 = 0 up
    // from the bottom.
    EXPECT_NEAR(sky.vertices[3].x, 1000.0f, 1e-3f);  // the view's bottom-right corner
    EXPECT_NEAR(sky.vertices[3].y, 0.0f, 1e-3f);
    EXPECT_EQ(sky.uvs[1], (Vector2{0.4f, 0.8f}));

    // Nothing without a camera for its layer, nothing hidden.
    field->gameObject()->SetActive(false);
    icon->SetActive(false);
    // The changes show in the next frame: the tile has lost the only camera for its layer, and the
    // icon is inactive itself.
    app.Step();
    EXPECT_EQ(Names(app.lastFrame()),
              (std::vector<std::string>{"sky_texture", "house", "text:12"}));
}

TEST_F(DrawListTest, WithinACameraSortingOrderThenFarToNear) {
    MakeCamera("field", 0, kFieldLayer);
    MakeSprite("near", kFieldLayer, -1);
    MakeSprite("far", kFieldLayer, 5);
    MakeSprite("on-top", kFieldLayer, 9, 1);
    MakeSprite("same-depth-first", kFieldLayer, 0);
    MakeSprite("same-depth-second", kFieldLayer, 0);
    SpriteRenderer* hidden = MakeSprite("hidden", kFieldLayer);
    hidden->SetEnabled(false);
    SpriteRenderer* gone = MakeSprite("gone", kFieldLayer);
    app.engine().Destroy(gone->gameObject());
    app.Step();
    // Four sprites share order 0 and go by z, 5, 0, 0, -1, because the camera at -10 sees larger z
    // as farther. The two at z 0 keep their creation order, which calls for a stable sort.
    // "on-top" is the farthest at 9, but its order of 1 outranks depth.
    EXPECT_EQ(Names(app.lastFrame()),
              (std::vector<std::string>{"far", "same-depth-first", "same-depth-second", "near",
                                        "on-top"}));
}

}  // namespace
}  // namespace aq
