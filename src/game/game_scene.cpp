#include "game/game_scene.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "ads/ad_rewarded_video.hpp"
#include "game/scene_data_error.hpp"
#include "platform/button.hpp"
#include "platform/camera.hpp"
#include "platform/canvas.hpp"
#include "platform/engine.hpp"
#include "platform/game_object.hpp"
#include "platform/image.hpp"
#include "platform/rect_transform.hpp"
#include "platform/screen.hpp"
#include "platform/sprite_renderer.hpp"
#include "platform/tap_control.hpp"
#include "platform/transform.hpp"
#include "play/level_manager.hpp"
#include "play/pipe_behaviour.hpp"
#include "play/question_button.hpp"
#include "scenery/camera_manager.hpp"
#include "scenery/external_world_creator.hpp"
#include "scenery/fountaine_effect.hpp"
#include "scenery/scenery_prefabs.hpp"
#include "screens/menu_manager.hpp"

namespace aq {

namespace {

constexpr float kCameraZ = -10.0f;

Camera* AddCamera(Engine& engine, const char* name, float depth, int layer) {
    GameObject* object = engine.CreateObject(name);
    object->transform()->SetLocalPosition({0.0f, 0.0f, kCameraZ});
    auto* camera = object->AddComponent<Camera>();
    camera->depth = depth;
    camera->cullingMask = 1u << layer;
    return camera;
}

// The tile: a face, picture slots (hidden until the cell's shape fills them) and a tap control
// over the whole cell that turns the tile and then runs the water check.
Prefab MakeTilePrefab(const SceneConfig& config, LevelManager* levelManager) {
    const SharedList<PipeBehaviour::SpriteType> sprites(config.sprites);
    const SharedList<PipeBehaviour::BlockPipePrefab> decoys(config.pipePrefabs);
    std::size_t slots = 2;  // the network puts at most two pipes in a cell
    for (const auto& set : config.pipePrefabs) {
        slots = std::max(slots, set.pipes.size());
    }
    slots = std::min(slots, PipeBlock::kMaxPipes);
    const float cell = config.cellSize;
    const auto blockSize = static_cast<int32_t>(std::lround(cell * 100.0f));
    const Sprite face{config.tileFace, {cell, cell}, {0.5f, 0.5f}};

    return [=](Engine& engine) {
        static constexpr std::array<const char*, PipeBlock::kMaxPipes> kSlotNames = {
            "Sprite 0", "Sprite 1", "Sprite 2", "Sprite 3"};
        GameObject* root = engine.CreateObject("Pipe");
        auto* tile = root->AddComponent<PipeBehaviour>();
        tile->thisTransform = root->transform();
        tile->thisGameObject = root;
        tile->blockSize = blockSize;
        tile->_sprites = sprites;
        tile->pipePrefabs = decoys;

        // The face is square, so it can turn with the tile: it sits on the tile's own object,
        // which saves an object per cell on every level start.
        root->AddComponent<SpriteRenderer>()->SetSprite(face);
        tile->spriteGameObject = root;

        tile->spritesTransform.reserve(slots);
        tile->spritesGraphic.reserve(slots);
        for (std::size_t i = 0; i < slots; ++i) {
            GameObject* slot = engine.CreateObject(kSlotNames[i], root->transform());
            auto* picture = slot->AddComponent<SpriteRenderer>();
            picture->sortingOrder = 1 + static_cast<int>(i);
            slot->SetActive(false);
            tile->spritesTransform.push_back(slot->transform());
            tile->spritesGraphic.push_back(picture);
        }

        auto* tap = root->AddComponent<TapControl>();
        tap->size = {cell, cell};
        tap->onClick.AddListener([tile, levelManager] {
            tile->RotatePipe();
            levelManager->CheckLevelComplete();
        });
        root->SetLayerRecursively(kFieldLayer);
        return root;
    };
}

RectTransform* AddRect(Engine& engine, const char* name, Transform* parent) {
    GameObject* object = engine.CreateObject(name, parent);
    object->SetLayer(kInterfaceLayer);
    return object->AddComponent<RectTransform>();
}

Image* AddImage(RectTransform* rect, const std::string& picture) {
    auto* image = rect->gameObject()->AddComponent<Image>();
    image->sprite = Sprite{picture, {1.0f, 1.0f}, {0.5f, 0.5f}};
    return image;
}

// A bar across the whole width, at the bottom (or the top) of its parent.
RectTransform* AddBar(Engine& engine, const char* name, Transform* parent, const BarConfig& bar,
                      bool top) {
    RectTransform* rect = AddRect(engine, name, parent);
    const float edge = top ? 1.0f : 0.0f;
    rect->SetAnchors({0.0f, edge}, {1.0f, edge});
    rect->SetPivot({0.5f, edge});
    rect->SetSizeDelta({0.0f, bar.height});
    rect->SetAnchoredPosition({0.0f, top ? -bar.anchoredY : bar.anchoredY});
    // Decoration only: the bar's buttons take their taps, the rest of it lets them through to
    // the field, whose lowest row may reach under the bar's edge.
    AddImage(rect, bar.picture)->raycastTarget = false;
    return rect;
}

void BuildInterface(Engine& engine, const SceneConfig& config, GameScene& scene) {
    GameObject* canvasObject = engine.CreateObject("Canvas");
    canvasObject->SetLayer(kInterfaceLayer);
    scene.canvasRect = canvasObject->AddComponent<RectTransform>();
    scene.canvas = canvasObject->AddComponent<Canvas>();
    scene.canvas->scaleFactor = CanvasScaleFor(Screen::Instance().width(), config.referenceWidth);
    scene.canvas->Refresh();
    Transform* root = canvasObject->transform();

    scene.bottomMenu = AddBar(engine, "BottomMenu", root, config.bottomMenu, false);
    scene.topMenu = AddBar(engine, "TopMenu", root, config.topBar, true);

    RectTransform* hint = AddRect(engine, "QuestionButton", scene.bottomMenu->transform());
    hint->SetAnchors({1.0f, 0.5f}, {1.0f, 0.5f});
    hint->SetSizeDelta(config.hintButton.size);
    hint->SetAnchoredPosition(config.hintButton.anchoredPosition);
    AddImage(hint, config.hintButton.picture);
    scene.hintButton = hint->gameObject()->AddComponent<Button>();
    scene.questionButton = hint->gameObject()->AddComponent<QuestionButton>();
    scene.questionButton->thisGameObject = hint->gameObject();

    RectTransform* offer = AddRect(engine, "QuestionOffer", root);
    offer->SetSizeDelta({config.referenceWidth * 0.8f, config.referenceWidth * 0.6f});
    AddImage(offer, config.offerPanel);
    scene.questionOffer = offer->gameObject();
    RectTransform* shop = AddRect(engine, "QuestionShopButton", offer->transform());
    shop->SetSizeDelta(config.hintButton.size);
    AddImage(shop, config.hintButton.picture);
    scene.questionShopButton = shop->gameObject()->AddComponent<Button>();
    scene.questionOffer->SetActive(false);
}

}  // namespace

float CanvasScaleFor(int screenWidth, float referenceWidth) {
    if (screenWidth <= 0 || !(referenceWidth > 0.0f)) {
        return 1.0f;
    }
    return static_cast<float>(screenWidth) / referenceWidth;
}

GameScene BuildGameScene(Engine& engine, const SceneConfig& config) {
    GameScene scene;
    scene.mainCamera = AddCamera(engine, "Main Camera", -2.0f, kDefaultLayer);
    scene.worldCamera = AddCamera(engine, "World Camera", -1.0f, kWorldLayer);
    scene.pipeCamera = AddCamera(engine, "Pipe Camera", 0.0f, kFieldLayer);

    GameObject* world =
        engine.Instantiate(MakeExternalWorldPrefab(config.world, scene.worldCamera));
    scene.externalWorld = world ? world->GetComponent<ExternalWorldCreator>() : nullptr;
    scene.cameraManager = scene.worldCamera->gameObject()->AddComponent<CameraManager>();
    scene.cameraManager->externalWorld = scene.externalWorld;

    BuildInterface(engine, config, scene);

    GameObject* field = engine.CreateObject("GameField");
    field->SetLayer(kFieldLayer);
    scene.gameField = field->transform();
    GameObject* blocks = engine.CreateObject("BlocksContainer", scene.gameField);
    blocks->SetLayer(kFieldLayer);
    scene.blocksContainer = blocks->transform();

    scene.fountaineEffect = CreateFountainTemplate(engine, config.fountain);

    GameObject* controller = engine.CreateObject("LevelManager");
    LevelManager* lm = controller->AddComponent<LevelManager>();
    scene.levelManager = lm;
    lm->blocksContainer = scene.blocksContainer;
    lm->pipePrefab = MakeTilePrefab(config, lm);
    lm->mainCamera = scene.mainCamera;
    lm->pipeCamera = scene.pipeCamera;
    lm->worldCamera = scene.worldCamera;
    lm->effectPrefab = MakeFountainPrefab(config.fountain, scene.fountaineEffect);
    lm->fountaineEffect = scene.fountaineEffect;
    lm->fireworkEffectPrefab = MakeFireworkPrefab(config.firework);
    lm->topMenu = scene.topMenu;
    lm->bottomMenu = scene.bottomMenu;
    lm->canvasRect = scene.canvasRect;
    lm->gameFieldTransform = scene.gameField;
    lm->externalWorldCreator = scene.externalWorld;
    lm->cellSize = config.cellSize;
    lm->SetPipeColors(config.pipeColors);
    scene.questionButton->levelManager = lm;

    GameObject* menu = engine.CreateObject("MenuManager");
    scene.menuManager = menu->AddComponent<MenuManager>();
    scene.menuManager->levelManager = lm;
    MenuManager* menuManager = scene.menuManager;
    GameObject* offer = scene.questionOffer;
    scene.hintButton->onClick.AddListener(
        [menuManager, offer] { menuManager->QuestionButtonClick(offer); });
    scene.questionShopButton->onClick.AddListener(
        [menuManager, offer] { menuManager->QuestionShopButtonClick(offer); });

    // The hooks of level play.
    const int32_t fireworks = config.fireworkCount;
    lm->onCompleteLevel.AddListener([lm, fireworks] { lm->InstantiateFirework(fireworks); });
    const Sprite source{config.startPicture, {config.cellSize, config.cellSize}, {0.5f, 0.5f}};
    lm->onStartLevel.AddListener([lm, source] {
        // The start cell is shaped like any end; its picture shows where the water comes from.
        const CreateLevel* level = lm->createLevel();
        const auto it = level ? lm->pipesList.find(level->startPos) : lm->pipesList.end();
        if (it != lm->pipesList.end() && it->second && !it->second->spritesGraphic.empty() &&
            it->second->spritesGraphic[0]) {
            it->second->spritesGraphic[0]->SetSprite(source);
        }
    });

    GameObject* video = engine.CreateObject("AdRewardedVideo");
    scene.rewardedVideo = video->AddComponent<AdRewardedVideo>();
    QuestionButton* questionButton = scene.questionButton;
    scene.rewardedVideo->RewardedVideoFinished.AddListener([lm] { lm->QuestionAdComplete(); });
    scene.rewardedVideo->RewardedVideoLoaded.AddListener(
        [questionButton] { questionButton->Show(); });
    scene.rewardedVideo->RewardedVideoShown.AddListener(
        [questionButton] { questionButton->Hide(); });

    // Start-up order: the world first, then the world camera; levels may start after this.
    if (!scene.externalWorld || !scene.externalWorld->Build()) {
        throw SceneDataError(std::string(kSceneFileName) +
                             ": world: expected templates that build a background and a ground");
    }
    scene.cameraManager->PlaceCamera();
    return scene;
}

}  // namespace aq
