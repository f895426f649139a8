/*
 * Builds a demo scene from three camera layers and a canvas, with sizes worked out from the
 * screen. BuildDemoScene calls one builder per part; backdrop and world share a scale of 100
 * pixels per unit, while the field's camera uses one unit per cell. AddCamera, AddSprite and
 * AddEffect do the repeated set-up. After building, the scene changes through tap and click
 * listeners, which hold pointers to the objects they alter.
 */
#include "tools/demo_scene/demo_scene.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <string>

#include "platform/ui/button.hpp"
#include "platform/engine/camera.hpp"
#include "platform/engine/canvas.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/game_object.hpp"
#include "platform/ui/image.hpp"
#include "platform/draw/mesh.hpp"
#include "platform/render/mesh_filter.hpp"
#include "platform/render/mesh_renderer.hpp"
#include "platform/render/particle_system.hpp"
#include "platform/engine/rect_transform.hpp"
#include "platform/engine/screen.hpp"
#include "platform/render/sprite_renderer.hpp"
#include "platform/engine/tap_control.hpp"
#include "platform/ui/text.hpp"
#include "platform/ui/widget_builders.hpp"
#include "platform/engine/transform.hpp"
#include "platform/engine/tween.hpp"

namespace aq {
namespace {

constexpr Color kWater{0.25f, 0.6f, 0.95f, 1.0f};
constexpr std::array<const char*, 5> kPipes = {
    "art/pipes/pipe_straight.svg", "art/pipes/pipe_bend.svg", "art/pipes/pipe_tee.svg",
    "art/pipes/pipe_cross.svg", "art/pipes/pipe_bridge.svg"};

// Each camera's mask has one bit set, so an object must be on the same layer as its camera to be
// drawn by it. The depths passed in rise from -2 for the backdrop through -1 for the world to 0
// for the field. The size is half the view's height in units.
Camera* AddCamera(Engine& engine, const char* name, int layer, float size, float depth) {
    GameObject* o = engine.CreateObject(name);
    o->transform()->SetPosition({0.0f, 0.0f, -10.0f});
    auto* cam = o->AddComponent<Camera>();
    cam->cullingMask = 1u << layer;
    cam->orthographicSize = size;
    cam->depth = depth;
    return cam;
}

// The layer is set on each new object explicitly, because the cameras select by layer; a child
// left on another layer would drop out of its parent's view.
SpriteRenderer* AddSprite(Engine& engine, Transform* parent, const char* name, int layer,
                          const std::string& picture, Vector2 size, Color color = {}) {
    GameObject* o = engine.CreateObject(name, parent);
    o->SetLayer(layer);
    auto* r = o->AddComponent<SpriteRenderer>();
    r->SetSprite({picture, size});
    r->color = color;
    return r;
}

void BuildBackdrop(Engine& engine, float halfHeight, float aspect) {
    AddCamera(engine, "Main Camera", kDefaultLayer, halfHeight, -2.0f);
    GameObject* plane = engine.CreateObject("BackgroundPlane");
    plane->SetLayer(kDefaultLayer);
    plane->transform()->SetPosition({0.0f, 0.0f, 5.0f});
    auto mesh = std::make_shared<Mesh>();
    const float hw = halfHeight * aspect;
    // Corners run counter-clockwise from the bottom left, and the uv list follows the same order.
    // The two triangles share the diagonal from corner 0 to corner 2.
    mesh->vertices = {
        {-hw, -halfHeight, 0}, {hw, -halfHeight, 0}, {hw, halfHeight, 0}, {-hw, halfHeight, 0}};
    mesh->uv = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    mesh->triangles = {0, 1, 2, 0, 2, 3};
    plane->AddComponent<MeshFilter>()->mesh = mesh;
    auto* r = plane->AddComponent<MeshRenderer>();
    r->material.mainTexture = "art/world/backdrop_tile.svg";
    // One repeat covers 2.5 units in both directions, which keeps the tile square on any screen.
    // At 540 x 1080 the plane is 5.4 x 10.8 units, so the picture repeats 2.16 times across and
    // 4.32 times up.
    r->material.mainTextureScale = {hw * 2.0f / 2.5f, halfHeight * 2.0f / 2.5f};
    r->material.color = {1.0f, 1.0f, 1.0f, 1.0f};
}

// Stacks the landscape and the road down from the top edge, with positions taken as sprite
// centres. At 540 x 1080, halfHeight is 5.4 and width is 5.4, so the 4:3 background is 4.05 high
// and centred at 3.375.
void BuildWorld(Engine& engine, float halfHeight, float aspect) {
    AddCamera(engine, "World Camera", kWorldLayer, halfHeight, -1.0f);
    GameObject* root = engine.CreateObject("World");
    root->SetLayer(kWorldLayer);
    const float width = halfHeight * 2.0f * aspect;
    auto* back = AddSprite(engine, root->transform(), "background", kWorldLayer,
                           "art/biomes/desert_background.svg", {width, width * 0.75f});
    back->transform()->SetLocalPosition({0.0f, halfHeight - width * 0.375f, 0.0f});
    auto* road = AddSprite(engine, root->transform(), "road", kWorldLayer, "art/world/road.svg",
                           {width, 0.8f});
    road->sortingOrder = 1;
    // The last 0.4 is half the road's height, so its top meets the background's lower edge. In the
    // 540 x 1080 case that gives 5.4 - 4.05 - 0.4 = 0.95, with the road's top at 1.35.
    const float roadY = halfHeight - width * 0.75f - 0.4f;
    road->transform()->SetLocalPosition({0.0f, roadY, 0.0f});
    auto* car = AddSprite(engine, root->transform(), "vehicle", kWorldLayer,
                          "art/world/vehicle_car.svg", {2.4f, 1.2f});
    car->sortingOrder = 2;
    // Driving right: the picture faces left, so it is turned half about the vertical axis.
    car->transform()->SetLocalPosition({-width * 0.25f, roadY + 0.4f, 0.0f});
    car->transform()->SetLocalRotation(Rotation::HalfTurnY());
}

ParticleSystem* AddEffect(Engine& engine, Transform* parent, int layer, Vector3 at, Color color) {
    GameObject* o = engine.CreateObject("effect", parent);
    o->SetLayer(layer);
    o->transform()->SetLocalPosition(at);
    auto* fx = o->AddComponent<ParticleSystem>();
    fx->startColor = color;
    return fx;
}

// Lays out the tiles in cell units and lets the camera scale them to the screen. With 13 columns
// on 540 x 1080, a cell is 540 / 13.5 = 40 pixels, the half cell being the side margins, and 594 /
// 40 gives 14 rows, made 15.
void BuildField(Engine& engine, const DemoOptions& options, float screenW, float screenH) {
    // Setting the lowest bit rounds an even count up to the next odd one, so 12 becomes 13; the
    // minimum is 3.
    const int columns = std::max(3, options.columns | 1);
    const float cell = screenW / (static_cast<float>(columns) + 0.5f);
    const int rows = std::max(3, static_cast<int>(screenH * 0.55f / cell) | 1) - 0;
    // One unit per cell; the field sits a little below the middle of the screen.
    const float half = screenH / cell * 0.5f;
    Camera* cam = AddCamera(engine, "Pipe Camera", kFieldLayer, half, 0.0f);
    // Raising the camera lowers the field on screen. It moves by a quarter of the half height,
    // 3.375 cells when half is 13.5.
    cam->transform()->SetPosition({0.0f, half * 0.25f, -10.0f});
    GameObject* field = engine.CreateObject("blocksContainer");
    field->SetLayer(kFieldLayer);
    // Tiles are placed by their centres from 0 to columns - 1, so this offset puts the middle tile
    // at the origin. For 13 x 15 it is (-6, -7).
    field->transform()->SetLocalPosition({-(columns - 1) * 0.5f, -(rows - 1) * 0.5f, 0.0f});
    for (int x = 0; x < columns; ++x) {
        for (int y = 0; y < rows; ++y) {
            GameObject* t = engine.CreateObject("tile", field->transform());
            t->SetLayer(kFieldLayer);
            t->transform()->SetLocalPosition({static_cast<float>(x), static_cast<float>(y), 0.0f});
            AddSprite(engine, t->transform(), "face", kFieldLayer, "art/pipes/tile.svg", {1, 1});
            // Leaves one cell in three white along every row and column, so both tinted and
            // untinted pipes show.
            const bool wet = (x + 2 * y) % 3 != 0;
            // Going up a column steps through the five pictures in order, and each column to the
            // right starts three further on.
            auto* pipe = AddSprite(engine, t->transform(), "pipe", kFieldLayer,
                                   kPipes[static_cast<std::size_t>(x * 3 + y) % kPipes.size()],
                                   {1, 1}, wet ? kWater : Color::white());
            pipe->sortingOrder = 1;
            pipe->transform()->SetLocalRotation(
                Rotation::Euler(-90.0f * static_cast<float>((x + y) % 4)));
            auto* tap = t->AddComponent<TapControl>();
            // The listener keeps a raw pointer, so the pipe must live as long as the tap control.
            // The pipe is a child of the tile that holds the control.
            Transform* pipeTransform = pipe->transform();
            tap->onClick.AddListener([pipeTransform] {
                // Works from the current angle, so each tap adds a further quarter turn to the
                // pipe; the tile and its face stay still.
                const float z = pipeTransform->localEulerZ() - 90.0f;
                Tween::RotateTo(pipeTransform->gameObject(), {.z = z, .time = 0.1f});
            });
        }
    }
    if (options.fountains) {
        // One fountain over every second column, seven for 13 columns. They sit at rows - 0.5, the
        // upper edge of the top row, because tile centres end at rows - 1. The small negative z
        // brings them nearer the camera than the tiles.
        for (int i = 0; i < columns; i += 2) {
            auto* fx =
                AddEffect(engine, field->transform(), kFieldLayer,
                          {static_cast<float>(i), static_cast<float>(rows) - 0.5f, -0.1f}, kWater);
            fx->rateOverTime = 40.0f;
            fx->startLifetime = 0.6f;
            fx->startSpeed = 3.0f;
            fx->startSize = 0.18f;
            fx->gravityModifier = 0.6f;
        }
    }
    if (options.firework) {
        auto* fx = AddEffect(engine, field->transform(), kFieldLayer,
                             {(columns - 1) * 0.5f, rows * 0.5f, -0.2f}, {1.0f, 0.8f, 0.2f, 1.0f});
        fx->coneAngle = 180.0f;
        fx->startSpeed = 6.0f;
        fx->startLifetime = 1.2f;
        fx->startSize = 0.25f;
        fx->gravityModifier = 0.3f;
        // With no steady rate, the particles come from the burst of 150 at time 0. The 1.5 second
        // duration outlasts the 1.2 second lifetime, so one burst has faded before the cycle ends.
        fx->rateOverTime = 0.0f;
        fx->duration = 1.5f;
        fx->bursts = {{0.0f, 150}};
    }
}

void BuildInterface(Engine& engine, const DemoOptions& options, float screenW) {
    GameObject* canvasObject = engine.CreateObject("Canvas");
    canvasObject->SetLayer(kInterfaceLayer);
    auto* canvas = canvasObject->AddComponent<Canvas>();
    // Interface sizes are written for a screen 540 wide; at 1080 wide each unit becomes two
    // pixels.
    canvas->scaleFactor = screenW / 540.0f;
    Transform* root = canvasObject->transform();

    RectTransform* bar = AddRect(engine, "TopMenu", root, {{0.5f, 1}, {0.5f, 1}, {}, {0, 90}});
    // Stretches the bar between the top corners. Its width of 0 is then an addition to the
    // parent's width, so it spans the canvas at a height of 90.
    bar->SetAnchors({0, 1}, {1, 1});
    bar->gameObject()->AddComponent<Image>()->sprite = {"art/ui/menu_bar.svg"};

    RectTransform* title = AddFill(engine, "Title", bar->transform());
    // Narrows the title to 200 units less than the bar. The menu button takes up 82 units at the
    // right, its width of 70 plus the offset of 12.
    title->SetSizeDelta({-200, 0});
    auto* titleText = title->gameObject()->AddComponent<Text>();
    titleText->text = options.title;
    titleText->fontSize = 34;
    titleText->color = Color::white();

    RectTransform* menu =
        AddRect(engine, "MenuButton", bar->transform(), PlaceAt({1, 0.5f}, {-12, 0}, {70, 70}));
    menu->gameObject()->AddComponent<Image>()->sprite = {"art/ui/button_menu.svg"};
    auto* button = menu->gameObject()->AddComponent<Button>();

    RectTransform* counter =
        AddRect(engine, "Counter", root, {{0.5f, 0}, {0.5f, 0}, {0, 20}, {0, 60}});
    counter->SetAnchors({0, 0}, {1, 0});
    auto* counterText = counter->gameObject()->AddComponent<Text>();
    counterText->text = "Taps: 0  ·  Пробка";
    counterText->fontSize = 26;
    counterText->color = Color::white();
    // The count has to outlive this function, so the listener shares ownership of it. The text is
    // held by raw pointer and must exist for as long as the button can be clicked.
    auto taps = std::make_shared<int>(0);
    button->onClick.AddListener([counterText, taps] {
        counterText->text = "Taps: " + std::to_string(++*taps) + "  ·  Пробка";
    });
}

}  // namespace

// Reads the screen size once, so the layout fits the size at the time of the call. The screen's
// height must not be zero, since the aspect divides by it.
void BuildDemoScene(Engine& engine, const DemoOptions& options) {
    const Screen& screen = Screen::Instance();
    const float w = static_cast<float>(screen.width());
    const float h = static_cast<float>(screen.height());
    const float aspect = w / h;
    // The backdrop and world show 100 screen pixels per unit.
    const float half = h / 200.0f;
    BuildBackdrop(engine, half, aspect);
    BuildWorld(engine, half, aspect);
    BuildField(engine, options, w, h);
    BuildInterface(engine, options, w);
}

}  // namespace aq
