#include "game/game_scene.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "ads/ad_rewarded_video.hpp"
#include "game/ads_wiring.hpp"
#include "game/keyboard_play.hpp"
#include "game/save_notice.hpp"
#include "game/scene_data_error.hpp"
#include "game/scene_relayout.hpp"
#include "game/screen_resize_watch.hpp"
#include "game/services_wiring.hpp"
#include "game/tile_prefab.hpp"
#include "persistence/localizator.hpp"
#include "persistence/saver_loader.hpp"
#include "platform/device/app_services.hpp"
#include "platform/device/keyboard_presence.hpp"
#include "platform/engine/camera.hpp"
#include "platform/engine/canvas.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/game_object.hpp"
#include "platform/engine/gesture_control.hpp"
#include "platform/engine/rect_transform.hpp"
#include "platform/engine/screen.hpp"
#include "platform/engine/tap_control.hpp"
#include "platform/engine/transform.hpp"
#include "platform/render/sprite_renderer.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/slider.hpp"
#include "platform/ui/text.hpp"
#include "platform/ui/toggle.hpp"
#include "platform/ui/widget_builders.hpp"
#include "play/field_zoom.hpp"
#include "play/level_manager.hpp"
#include "play/pipe_behaviour.hpp"
#include "play/question_button.hpp"
#include "scenery/camera_manager.hpp"
#include "scenery/external_world_creator.hpp"
#include "scenery/fountaine_effect.hpp"
#include "scenery/scenery_prefabs.hpp"
#include "screens/audio_manager.hpp"
#include "screens/how_to_play_card.hpp"
#include "screens/level_button.hpp"
#include "screens/level_complete_window.hpp"
#include "screens/levels_list.hpp"
#include "screens/menu_manager.hpp"
#include "screens/next_level_button.hpp"
#include "screens/prev_level_button.hpp"
#include "screens/turns_text.hpp"
#include "screens/undo_button.hpp"

namespace aq {

namespace {

constexpr float kCameraZ = -10.0f;
// Over the pipe pictures and the fountains, under the fireworks.
constexpr int kFocusFrameOrder = 6;

Camera* AddCamera(Engine& engine, const char* name, float depth, int layer) {
    GameObject* object = engine.CreateObject(name);
    object->transform()->SetLocalPosition({0.0f, 0.0f, kCameraZ});
    auto* camera = object->AddComponent<Camera>();
    camera->depth = depth;
    camera->cullingMask = 1u << layer;
    return camera;
}

// Every level button also gets the keyboard's focus mark over its face and the button sound
// (the buttons are made when the grid is first shown, after the scene's sounds were bound).
Prefab WithFocusAndSound(Prefab button, std::string focusPicture, AudioManager* audio) {
    return [button = std::move(button), focusPicture = std::move(focusPicture),
            audio](Engine& engine) -> GameObject* {
        GameObject* root = button ? button(engine) : nullptr;
        if (!root) {
            return root;
        }
        RectTransform* mark = AddFill(engine, "KeyboardFocus", root->transform());
        auto* image = mark->gameObject()->AddComponent<Image>();
        image->sprite = Sprite{focusPicture, {1.0f, 1.0f}, {0.5f, 0.5f}};
        image->raycastTarget = false;
        mark->gameObject()->SetActive(false);
        root->AddComponent<KeyboardFocusMark>()->mark = mark->gameObject();
        const auto* levelButton = root->GetComponent<LevelButton>();
        if (levelButton && levelButton->button && audio) {
            levelButton->button->onClick.AddListener([audio] { audio->PlayButtonSound(); });
        }
        return root;
    };
}

void Place(RectTransform* rect, float anchoredY) {
    if (rect) {
        rect->SetAnchoredPosition({0.0f, anchoredY});
    }
}

// Closes the selection and shows the game screen; a level that did not complete in its own
// start also leaves no completion window behind.
void ShowGameScreen(const GameScene& scene) {
    scene.selection.root->SetActive(false);
    scene.gameScreen->SetActive(true);
    if (!scene.levelManager->levelComplete) {
        scene.complete.root->SetActive(false);
    }
}

// The level of the day's result line to the system's share sheet or the clipboard; the notice
// under the window says when it was copied or could not be shared.
void ShareDayResult(const LevelManager& lm, Text* notice) {
    if (!lm.dayDate()) {
        return;
    }
    const int turns = lm.moves.hinted() ? -1 : lm.moves.turns();
    const ShareOutcome outcome =
        App().ShareText(DayShareLine(App().productName(), *lm.dayDate(), turns, lm.fewestTurns()));
    notice->text = outcome == ShareOutcome::Copied   ? Localizator::GetText("day_copied")
                   : outcome == ShareOutcome::Failed ? Localizator::GetText("day_share_failed")
                                                     : std::string();
    notice->gameObject()->SetActive(outcome != ShareOutcome::Offered);
}

void CheckLevelButtons(const GameScene& scene) {
    scene.bottomBar.prevLevelButton->Check();
    scene.bottomBar.nextLevelButton->Check();
    scene.complete.nextLevelButton->Check();
}

void BuildScreens(Engine& engine, const SceneConfig& config, GameScene& scene) {
    GameObject* canvasObject = engine.CreateObject("Canvas");
    canvasObject->SetLayer(kInterfaceLayer);
    scene.canvasRect = canvasObject->AddComponent<RectTransform>();
    scene.canvas = canvasObject->AddComponent<Canvas>();
    scene.canvas->referenceResolution = {config.referenceWidth, config.referenceHeight};
    scene.canvas->Refresh();
    Transform* root = canvasObject->transform();

    // The game screen first, so every panel and the selection screen draw over it.
    RectTransform* game = AddFill(engine, "GameScreen", root);
    scene.gameScreen = game->gameObject();
    BottomBarConfig bottom;
    bottom.height = config.bottomMenu.height;
    bottom.picture = config.bottomMenu.picture;
    scene.bottomBar = BuildBottomBar(engine, game->transform(), bottom);
    Place(scene.bottomBar.rect, config.bottomMenu.anchoredY);
    TopBarConfig top;
    top.height = config.topBar.height;
    top.picture = config.topBar.picture;
    scene.topBar = BuildTopBar(engine, game->transform(), top);
    Place(scene.topBar.rect, -config.topBar.anchoredY);
    scene.bottomMenu = scene.bottomBar.rect;
    scene.topMenu = scene.topBar.rect;
    scene.hintButton = scene.topBar.hintButton;
    scene.questionButton = scene.hintButton->gameObject()->AddComponent<QuestionButton>();
    scene.questionButton->thisGameObject = scene.hintButton->gameObject();
    auto* undo = scene.topBar.undoButton->gameObject()->AddComponent<UndoButton>();
    undo->button = scene.topBar.undoButton;
    undo->levelManager = scene.levelManager;
    auto* redo = scene.topBar.redoButton->gameObject()->AddComponent<UndoButton>();
    redo->button = scene.topBar.redoButton;
    redo->levelManager = scene.levelManager;
    redo->redo = true;

    scene.complete = BuildLevelCompleteWindow(engine, root, LevelCompleteConfig{});
    scene.complete.window->levelManager = scene.levelManager;
    scene.hintOffer = BuildHintOfferPanel(engine, root, HintOfferConfig{}, scene.menuManager);
    scene.questionOffer = scene.hintOffer.root;
    scene.questionShopButton = scene.hintOffer.watchButton;
    scene.menuPanel = BuildMenuPanel(engine, root, MenuPanelConfig{}, scene.menuManager);
    scene.howToPlay = BuildHowToPlayCard(engine, root, HowToPlayConfig{});

    LevelSelectionConfig selection;
    // The keyboard help fits one line in every language of the table.
    selection.keysHelp.fontSize = 26.0f;
    selection.showKeysHelp = DeviceHasKeyboard();
    // The background plane shows through, tinted.
    selection.backdrop.a = 0.6f;
    scene.selection = BuildLevelSelectionScreen(engine, root, selection, scene.levelManager);
    scene.selection.levelsList->levelButtonPrefab = WithFocusAndSound(
        scene.selection.levelsList->levelButtonPrefab, config.focusFrame, scene.audio);
}

// The scene's pointers for a handler to keep, without the selection's click hook: a handler
// listening on that hook would otherwise own it, and neither would ever be freed.
GameScene HandlerCopy(const GameScene& scene) {
    GameScene parts = scene;
    parts.selection.onLevelButtonClick.reset();
    return parts;
}

void BindScreens(const SceneConfig& config, GameScene& scene) {
    LevelManager* lm = scene.levelManager;
    MenuManager* menu = scene.menuManager;
    AudioManager* audio = scene.audio;
    menu->levelCompleteWindow = scene.complete.root;
    menu->privacyPolicyUrl = config.privacyPolicyUrl;

    // Copies of the pointers the handlers need; the scene struct itself is the caller's.
    const GameScene parts = HandlerCopy(scene);
    scene.selection.onLevelButtonClick->AddListener([parts] { ShowGameScreen(parts); });

    GameObject* panel = scene.menuPanel.root;
    Toggle* toggle = scene.menuPanel.soundToggle;
    scene.topBar.menuButton->onClick.AddListener([menu, panel, toggle, audio] {
        // One sound switch for the player: the toggle shows the sound effects' state.
        toggle->SetIsOnWithoutNotify(audio->sound());
        menu->OpenMenu(panel);
    });
    GameObject* offer = scene.hintOffer.root;
    scene.topBar.hintButton->onClick.AddListener(
        [menu, offer] { menu->QuestionButtonClick(offer); });

    scene.topBar.undoButton->onClick.AddListener([lm, audio] {
        if (lm->UndoTurn()) {
            audio->PlayPipeSound();
        }
    });
    scene.topBar.redoButton->onClick.AddListener([lm, audio] {
        if (lm->RedoTurn()) {
            audio->PlayPipeSound();
        }
    });

    scene.bottomBar.prevButton->onClick.AddListener([menu] { menu->PrevLevel(); });
    scene.bottomBar.restartButton->onClick.AddListener([menu] { menu->RestartLevel(); });
    scene.bottomBar.nextButton->onClick.AddListener([menu] { menu->NextLevel(); });
    BindSoundControls(scene.bottomBar, audio);

    GameObject* window = scene.complete.root;
    scene.complete.nextButton->onClick.AddListener([menu, window] {
        menu->CloseMenu(window);
        menu->NextLevel();
    });
    Text* notice = scene.complete.shareNotice;
    scene.complete.shareButton->onClick.AddListener([lm, notice] { ShareDayResult(*lm, notice); });
    scene.complete.levelsButton->onClick.AddListener([menu, window, parts] {
        menu->CloseMenu(window);
        ShowLevelSelection(parts);
    });
    HowToPlayCard* card = scene.howToPlay;
    scene.menuPanel.howToPlayButton->onClick.AddListener([menu, panel, card] {
        menu->CloseMenu(panel);
        card->Show();
    });
    scene.menuPanel.levelsButton->onClick.AddListener([menu, panel, parts] {
        menu->CloseMenu(panel);
        ShowLevelSelection(parts);
    });
    // The menu's toggle stores its own state (MenuManager) and also switches the sound
    // effects, with the bottom bar's controls following it.
    GameObject* soundOn = scene.bottomBar.soundOnButton->gameObject();
    GameObject* soundOff = scene.bottomBar.soundOffButton->gameObject();
    toggle->onValueChanged.AddListener([audio, soundOn, soundOff](bool on) {
        audio->SoundOnOff(on);
        soundOn->SetActive(on);
        soundOff->SetActive(!on);
        audio->PlayButtonSound();
    });

    BindButtonSounds(scene.canvasRect->gameObject(), audio);

    // The hooks of level play.
    lm->onStartLevel.AddListener([parts, lm] {
        ShowLevelTitle(parts.topBar, lm->dayDate().has_value());
        ShowGameScreen(parts);
        parts.howToPlay->ShowFirstTime();
        CheckLevelButtons(parts);
        parts.keyboard->ResetFieldFocus();
    });
    Text* ends = scene.topBar.endsLabel;
    lm->onWaterChecked.AddListener(
        [ends](int32_t wet, int32_t all) { ends->text = EndsText(wet, all); });
    const int32_t fireworks = config.fireworkCount;
    lm->onCompleteLevel.AddListener([parts, lm, menu, audio, fireworks] {
        CheckLevelButtons(parts);
        const int turns = lm->moves.turns();
        parts.complete.turnsLabel->text = TurnsText(turns, lm->fewestTurns());
        // A hint's turns are not the player's: such a solve is no record. The level of the
        // day keeps its own (LevelManager).
        const bool day = lm->dayDate().has_value();
        if (!lm->moves.hinted() && !day) {
            SaverLoader::RecordTurns(LevelManager::currentLevelNumber, turns, lm->fewestTurns());
        }
        parts.complete.nextButton->gameObject()->SetActive(!day);
        parts.complete.shareButton->gameObject()->SetActive(day);
        parts.complete.shareNotice->gameObject()->SetActive(false);
        menu->LevelComplete();
        audio->PlayCompleteSound();
        lm->InstantiateFirework(fireworks);
    });
}

KeyboardPlay* BuildKeyboard(Engine& engine, const SceneConfig& config, const GameScene& scene) {
    auto* keys = engine.CreateObject("Keyboard")->AddComponent<KeyboardPlay>();
    keys->levelManager = scene.levelManager;
    keys->selectionRoot = scene.selection.root;
    keys->levelsList = scene.selection.levelsList;
    keys->groupSteps = scene.selection.sliderController;
    keys->gameScreen = scene.gameScreen;
    keys->menuButton = scene.topBar.menuButton;
    keys->hintButton = scene.topBar.hintButton;
    keys->undoButton = scene.topBar.undoButton;
    keys->redoButton = scene.topBar.redoButton;
    keys->dayButton = scene.selection.dayButton;

    MenuManager* menu = scene.menuManager;
    GameObject* panel = scene.menuPanel.root;
    GameObject* offer = scene.hintOffer.root;
    GameObject* window = scene.complete.root;
    Button* next = scene.complete.nextButton;
    Button* share = scene.complete.shareButton;
    HowToPlayCard* card = scene.howToPlay;
    keys->panels = {
        {card->root, [card] { card->Dismiss(); }, [card] { card->Dismiss(); }},
        {panel, [menu, panel] { menu->CloseMenu(panel); }, {}},
        {offer, [menu, offer] { menu->CloseMenu(offer); }, {}},
        {window, [menu, window] { menu->CloseMenu(window); },
         [keys, next, share] {
             if (!keys->Press(next)) {
                 keys->Press(share);
             }
         }},
    };

    GameObject* frame = engine.CreateObject("FocusFrame", scene.blocksContainer);
    frame->AddComponent<SpriteRenderer>()->SetSprite(
        Sprite{config.focusFrame, {config.cellSize, config.cellSize}, {0.5f, 0.5f}});
    frame->GetComponent<SpriteRenderer>()->sortingOrder = kFocusFrameOrder;
    frame->SetLayer(kFieldLayer);
    frame->SetActive(false);
    keys->fieldFrame = frame;
    const GameScene parts = HandlerCopy(scene);
    keys->backToLevel = [parts] { ShowGameScreen(parts); };
    keys->fieldCamera = scene.pipeCamera;
    keys->fieldZoom = scene.fieldZoom;
    return keys;
}

// Pinch, Ctrl + wheel and drags over the field move its camera; a double tap off the tiles
// puts it back.
FieldZoom* BuildFieldZoom(const GameScene& scene) {
    GameObject* camera = scene.pipeCamera->gameObject();
    auto* gestures = camera->AddComponent<GestureControl>();
    auto* zoom = camera->AddComponent<FieldZoom>();
    zoom->fieldCamera = scene.pipeCamera;
    zoom->levelManager = scene.levelManager;
    zoom->gestures = gestures;
    scene.levelManager->fieldZoom = zoom;
    gestures->onZoom.AddListener([zoom](Vector2 at, float factor) { zoom->ZoomAt(at, factor); });
    gestures->onDrag.AddListener([zoom](Vector2 by) { zoom->PanBy(by); });
    gestures->onDoubleTap.AddListener([zoom](Vector2) { zoom->Reset(); });
    return zoom;
}

// Throws naming the parts not set, but those `later` says are still to come.
template <typename Later>
void RequireParts(const GameScene& scene, Later later) {
    std::string names;
    for (const std::string& name : UnsetParts(scene)) {
        if (!later(name)) {
            names += (names.empty() ? "" : ", ") + name;
        }
    }
    if (!names.empty()) {
        throw std::logic_error("the game scene was assembled without " + names);
    }
}

}  // namespace

std::vector<std::string> MissingParts(const GameScene& scene) {
    return UnsetParts(scene);
}

void ShowLevelSelection(const GameScene& scene) {
    // Back on the group of the level last played, once the grid exists.
    const int perGroup = LevelsList::width * LevelsList::height;
    // The level of the day is no place in the groups.
    if (perGroup > 0 && LevelManager::currentLevelNumber > 0 && !scene.levelManager->dayDate()) {
        const auto group = static_cast<float>((LevelManager::currentLevelNumber - 1) / perGroup);
        if (group != scene.selection.slider->value()) {
            scene.selection.slider->SetValue(group);
        }
    }
    scene.selection.root->SetActive(true);
}

GameScene BuildGameScene(Engine& engine, const SceneConfig& config) {
    GameScene scene;
    // Laid out for a phone: a wider window plays in a phone-shaped stage.
    Screen::Instance().SetPhoneStage(true);
    // The table of interface texts is read before any label can look a text up.
    Localizator::SetSystemLanguage(App().systemLanguage());
    { const Localizator table; }
    if (const std::optional<std::string> problem = Localizator::Problem()) {
        throw SceneDataError(*problem);
    }

    scene.mainCamera = AddCamera(engine, "Main Camera", -2.0f, kDefaultLayer);
    scene.worldCamera = AddCamera(engine, "World Camera", -1.0f, kWorldLayer);
    scene.pipeCamera = AddCamera(engine, "Pipe Camera", 0.0f, kFieldLayer);

    // The world is built once for the run, then the camera manager places the world camera;
    // a resized window lays both out again (RelayOutScene).
    GameObject* world =
        engine.Instantiate(MakeExternalWorldPrefab(config.world, scene.worldCamera));
    scene.externalWorld = world ? world->GetComponent<ExternalWorldCreator>() : nullptr;
    if (!scene.externalWorld || !scene.externalWorld->Build()) {
        throw SceneDataError(std::string(kSceneFileName) +
                             ": world: expected templates that build a background and a ground");
    }
    scene.cameraManager = scene.worldCamera->gameObject()->AddComponent<CameraManager>();
    scene.cameraManager->externalWorld = scene.externalWorld;
    scene.cameraManager->PlaceCamera();

    GameObject* controller = engine.CreateObject("LevelManager");
    LevelManager* lm = controller->AddComponent<LevelManager>();
    scene.levelManager = lm;
    scene.menuManager = engine.CreateObject("MenuManager")->AddComponent<MenuManager>();
    scene.menuManager->levelManager = lm;
    scene.audio = CreateAudioManager(engine);

    BuildScreens(engine, config, scene);

    GameObject* field = engine.CreateObject("GameField");
    field->SetLayer(kFieldLayer);
    scene.gameField = field->transform();
    GameObject* blocks = engine.CreateObject("BlocksContainer", scene.gameField);
    blocks->SetLayer(kFieldLayer);
    scene.blocksContainer = blocks->transform();

    scene.fountaineEffect = CreateFountainTemplate(engine, config.fountain);

    lm->blocksContainer = scene.blocksContainer;
    lm->pipePrefab = MakeTilePrefab(config, lm, scene.audio);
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
    scene.fieldZoom = BuildFieldZoom(scene);

    const Sprite source{config.startPicture, {config.cellSize, config.cellSize}, {0.5f, 0.5f}};
    lm->onStartLevel.AddListener([lm, source] {
        // The start cell is shaped like any end; its picture shows where the water comes from.
        const CreateLevel* level = lm->createLevel();
        const auto it = level ? lm->pipesList.find(level->startPos) : lm->pipesList.end();
        if (it != lm->pipesList.end() && it->second) {
            it->second->SetOwnPicture(0, source);
        }
    });

    scene.keyboard = BuildKeyboard(engine, config, scene);
    GameObject* video = engine.CreateObject("AdRewardedVideo");
    scene.rewardedVideo = video->AddComponent<AdRewardedVideo>();
    QuestionButton* questionButton = scene.questionButton;
    scene.rewardedVideo->RewardedVideoFinished.AddListener([lm] { lm->QuestionAdComplete(); });
    scene.rewardedVideo->RewardedVideoLoaded.AddListener(
        [questionButton] { questionButton->Show(); });
    scene.rewardedVideo->RewardedVideoShown.AddListener(
        [questionButton] { questionButton->Hide(); });

    // Handed over from here on: to the bindings, the wirings and the caller. The scenery's
    // wiring and the save notice come after the bindings; the whole scene is checked at the end.
    RequireParts(scene, [](const std::string& name) {
        return name.rfind("scenery.", 0) == 0 || name == "saveNotice";
    });
    BindScreens(config, scene);

    scene.scenery = WireScenery(engine, scene, LoadSceneryConfig());
    scene.scenery.resizeWatch->onResize.AddListener(
        [parts = HandlerCopy(scene)] { RelayOutScene(parts); });
    WireServices(engine, scene, LoadServicesConfig());
    WireAds(engine, scene, LoadAdsConfig());
    // Last, so that it is drawn over every screen and panel.
    scene.saveNotice = BuildSaveNotice(engine, scene.canvasRect, config.bottomMenu.height);
    RequireParts(scene, [](const std::string&) { return false; });
    return scene;
}

}  // namespace aq
