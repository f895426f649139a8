#include "game/scenery_wiring.hpp"

#include <algorithm>
#include <memory>
#include <utility>

#include "game/game_scene.hpp"
#include "game/scene_section.hpp"
#include "game/screen_resize_watch.hpp"
#include "game/shown_hooks.hpp"
#include "platform/engine/camera.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/game_object.hpp"
#include "platform/engine/rect_transform.hpp"
#include "platform/engine/screen.hpp"
#include "platform/physics/physics_world.hpp"
#include "platform/render/particle_system.hpp"
#include "platform/ui/widget_builders.hpp"
#include "play/level_manager.hpp"
#include "puzzle/game_variables.hpp"
#include "scenery/background_plane.hpp"
#include "scenery/bunting.hpp"
#include "scenery/external_world_creator.hpp"
#include "scenery/random_color.hpp"
#include "scenery/random_image_color.hpp"
#include "scenery/world_scale.hpp"

namespace aq {

namespace {

GameVariables::Biom BiomOf(const SceneSection& s, std::string_view key) {
    if (const std::optional<GameVariables::Biom> biom = ParseBiom(s.Text(key))) {
        return *biom;
    }
    s.Fail(key, BiomNames("\""));
}

BuntingConfig ReadBunting(const SceneSection& b, const SceneSection& all) {
    BuntingConfig c;
    c.biom = BiomOf(b, "biom");
    c.wirePicture = b.Picture("wire");
    c.hanger.picture = b.Picture("picture");
    c.hanger.size = {b.Number("width", 0.05f, 3.0f), b.Number("height", 0.05f, 3.0f)};
    c.hangerCount = b.Int("count", 1, 11);
    c.tinted = b.BoolOr("tinted", false);
    c.wireHeight = all.Number("wireHeight", -10.0f, 10.0f);
    c.sag = all.Number("sag", 0.0f, 2.0f);
    c.segments = all.Int("segments", 2, 40);
    c.gravityScale = all.Number("gravityScale", 0.0f, 20.0f);
    c.nudgeSpeed = all.Number("nudgeSpeed", 0.0f, 20.0f);
    return c;
}

// A white ornament picture that takes a random bright colour when first shown.
void AddOrnament(Engine& engine, Transform* parent, const std::string& picture, Vector2 anchor,
                 Vector2 position, float size) {
    GameObject* o = engine.CreateObject("Ornament", parent);
    o->SetLayer(kInterfaceLayer);
    auto* rect = o->AddComponent<RectTransform>();
    rect->SetAnchors(anchor, anchor);
    rect->SetSizeDelta({size, size});
    rect->SetAnchoredPosition(position);
    AddImage(rect, picture)->raycastTarget = false;
    o->AddComponent<RandomImageColor>();
}

// Every copy of `firework` takes the next colour of the table on its rings (every part after
// the first, the flash), each ring lighter than the one outside it; alpha stays.
Prefab TintedFireworks(Prefab firework, const RandomColor* table) {
    auto next = std::make_shared<std::size_t>(0);
    return [firework = std::move(firework), table, next](Engine& engine) -> GameObject* {
        GameObject* root = firework ? firework(engine) : nullptr;
        if (!root || !table || table->color.empty()) {
            return root;
        }
        const Color c = table->color[(*next)++ % table->color.size()];
        const std::vector<Transform*> parts = root->transform()->children();
        for (std::size_t i = 1; i < parts.size(); ++i) {
            if (auto* effect = parts[i]->gameObject()->GetComponent<ParticleSystem>()) {
                const float white = std::min(0.35f * static_cast<float>(i - 1), 0.8f);
                effect->startColor = {c.r + (1.0f - c.r) * white, c.g + (1.0f - c.g) * white,
                                      c.b + (1.0f - c.b) * white, effect->startColor.a};
            }
        }
        return root;
    };
}

// The world camera's view across, in world units: a stage lower than full size draws its
// world smaller, so its view is wider.
float ViewWidth() {
    return Screen::Instance().safeArea().width / WorldPixelsPerUnit();
}

void SetCameraOn(Camera* camera, bool on) {
    if (camera) {
        camera->SetEnabled(on);
    }
}

}  // namespace

SceneryConfig ReadSceneryConfig(const SceneSection& s) {
    SceneryConfig c;
    for (const SceneSection& b : s.List("backdrops")) {
        Material m;
        m.mainTexture = b.Picture("texture");
        m.name = m.mainTexture;
        const float repeat = b.Number("repeat", 0.1f, 100.0f);
        m.mainTextureScale = {repeat, repeat};
        c.backdrops.push_back(std::move(m));
    }
    if (c.backdrops.empty()) {
        s.Fail("backdrops", "at least one texture for the background plane");
    }
    for (const SceneSection& b : s.List("buntings")) {
        BuntingConfig bunting = ReadBunting(b, s);
        const auto same = [&bunting](const BuntingConfig& o) { return o.biom == bunting.biom; };
        if (std::any_of(c.buntings.begin(), c.buntings.end(), same)) {
            b.Fail("biom", "one bunting per biome");
        }
        c.buntings.push_back(std::move(bunting));
    }
    c.ornament = s.Picture("ornament");
    c.sparkle = s.Picture("sparkle");
    return c;
}

SceneryConfig ParseSceneryConfig(std::string_view json, std::string_view fileName) {
    return ReadSceneryConfig(SceneSection::Parse(json, fileName, "scenery"));
}

SceneryConfig LoadSceneryConfig() {
    return ReadSceneryConfig(SceneSection::Load("scenery"));
}

SceneryWiring WireScenery(Engine& engine, GameScene& scene, const SceneryConfig& config) {
    SceneryWiring out;
    if (!engine.physics()) {
        engine.SetPhysics(std::make_unique<PhysicsWorld>());
    }

    // The plane fills the main camera's view behind everything; a new screen shape needs a
    // new rectangle.
    if (scene.mainCamera) {
        GameObject* camera = scene.mainCamera->gameObject();
        out.backgroundPlane = camera->AddComponent<BackgroundPlane>();
        out.backgroundPlane->layerType = BackgroundPlane::LayerType::Tiled;
        out.backgroundPlane->material = config.backdrops;
        out.resizeWatch = camera->AddComponent<ScreenResizeWatch>();
        BackgroundPlane* plane = out.backgroundPlane;
        out.resizeWatch->onResize.AddListener([plane] { plane->CreateBackground(); });
    }

    // The level selection covers the world, the field and the game screen's bars: while it is
    // shown they are not drawn, and the plane shows through its backdrop.
    if (GameObject* selection = scene.selection.root) {
        auto* shown = selection->AddComponent<ShownHooks>();
        const auto showPlay = [world = scene.worldCamera, field = scene.pipeCamera,
                               bars = scene.gameScreen](bool on) {
            SetCameraOn(world, on);
            SetCameraOn(field, on);
            if (bars) {
                bars->SetActive(on);
            }
        };
        shown->onShown.AddListener([showPlay] { showPlay(false); });
        shown->onHidden.AddListener([showPlay] { showPlay(true); });
        if (selection->activeInHierarchy()) {
            showPlay(false);
        }
        Transform* t = selection->transform();
        AddOrnament(engine, t, config.ornament, {0.0f, 1.0f}, {70.0f, -70.0f}, 64.0f);
        AddOrnament(engine, t, config.ornament, {1.0f, 1.0f}, {-70.0f, -70.0f}, 64.0f);
    }
    if (GameObject* window = scene.complete.root) {
        Transform* t = window->transform();
        AddOrnament(engine, t, config.sparkle, {0.0f, 0.0f}, {20.0f, 20.0f}, 72.0f);
        AddOrnament(engine, t, config.sparkle, {1.0f, 0.0f}, {-20.0f, 20.0f}, 72.0f);
        AddOrnament(engine, t, config.sparkle, {0.08f, 0.62f}, {0.0f, 0.0f}, 44.0f);
        AddOrnament(engine, t, config.sparkle, {0.92f, 0.62f}, {0.0f, 0.0f}, 44.0f);
    }

    // The chosen biome's bunting across the view, over the road.
    const auto bunting =
        std::find_if(config.buntings.begin(), config.buntings.end(),
                     [](const BuntingConfig& b) { return b.biom == GameVariables::GameBiom; });
    if (bunting != config.buntings.end()) {
        if (GameObject* made = engine.Instantiate(MakeBuntingPrefab(*bunting, ViewWidth()))) {
            out.bunting = made->GetComponent<Bunting>();
        }
    }
    if (out.bunting && out.resizeWatch) {
        out.resizeWatch->onResize.AddListener([made = out.bunting, config = *bunting] {
            RestringBunting(*made, config, ViewWidth());
        });
    }

    if (LevelManager* lm = scene.levelManager) {
        out.fireworkColours = engine.CreateObject("FireworkColours")->AddComponent<RandomColor>();
        lm->fireworkEffectPrefab = TintedFireworks(lm->fireworkEffectPrefab, out.fireworkColours);
    }
    return out;
}

}  // namespace aq
