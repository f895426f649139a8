#pragma once
// The scene assembly: builds every object of the game scene from its settings and binds the
// hooks and controls. The game, the command-line tools and the tests all use this one
// assembly.
//
// Start-up order is explicit here, not left to the order in which the engine happens to run
// Start: the table of interface texts is read first, then the world is built, then the camera
// manager places the world camera, and only then are the screens made (the level controller
// measures the world and the bottom menu when a level starts). No level runs until the player
// picks one on the level-selection screen, which is shown first.

#include <string>
#include <vector>

#include "game/scene_config.hpp"
#include "game/scenery_wiring.hpp"
#include "platform/base/part_walk.hpp"
#include "screens/screens_prefabs.hpp"

namespace aq {

class AdRewardedVideo;
class AudioManager;
class Button;
class Camera;
class CameraManager;
class Canvas;
class Engine;
class ExternalWorldCreator;
class FieldZoom;
class FountaineEffect;
class GameObject;
class HowToPlayCard;
class KeyboardPlay;
class LevelManager;
class MenuManager;
class QuestionButton;
class RectTransform;
class SaveNotice;
class Transform;

// Every part of the game scene, as BuildGameScene hands it over: each pointer is set (checked
// there, from the list in Parts), so the wirings and handlers that take the scene need not
// test them. A new part goes into the list beside it (ScenePartsTest notices one left off).
struct GameScene {
    Camera* mainCamera = nullptr;
    // The decorative world, at WorldPixelsPerUnit() screen pixels per unit.
    Camera* worldCamera = nullptr;
    // The playing field.
    Camera* pipeCamera = nullptr;
    // Moves and resizes pipeCamera for pinch, wheel and drags; reset at every level start.
    FieldZoom* fieldZoom = nullptr;
    ExternalWorldCreator* externalWorld = nullptr;
    CameraManager* cameraManager = nullptr;

    Canvas* canvas = nullptr;
    RectTransform* canvasRect = nullptr;

    // The level-selection screen; shown at start-up and whenever the player asks for it.
    LevelSelectionScreen selection;
    // The game screen's bars, under one root that is shown while a level is played.
    GameObject* gameScreen = nullptr;
    TopBar topBar;
    BottomBar bottomBar;
    LevelCompleteParts complete;
    MenuPanel menuPanel;
    // Over the first level a player starts, and from the menu.
    HowToPlayCard* howToPlay = nullptr;
    HintOfferPanel hintOffer;
    AudioManager* audio = nullptr;

    // Short names for what the level controller, the hints and the ad wiring use.
    RectTransform* bottomMenu = nullptr;
    RectTransform* topMenu = nullptr;
    Button* hintButton = nullptr;
    QuestionButton* questionButton = nullptr;
    // The panel the hint button opens when no hints are left (hidden until then).
    GameObject* questionOffer = nullptr;
    // The offer's watch-a-video button.
    Button* questionShopButton = nullptr;

    LevelManager* levelManager = nullptr;
    MenuManager* menuManager = nullptr;
    Transform* gameField = nullptr;
    Transform* blocksContainer = nullptr;
    FountaineEffect* fountaineEffect = nullptr;
    AdRewardedVideo* rewardedVideo = nullptr;
    // Arrow keys, Space/Enter, H and Esc; the window backend feeds it.
    KeyboardPlay* keyboard = nullptr;
    // The background plane, the bunting and the random colours.
    SceneryWiring scenery;
    // Tells the player when progress cannot be saved or a damaged save was moved aside.
    SaveNotice* saveNotice = nullptr;

    void Parts(PartWalk& walk) const {
        walk("mainCamera", mainCamera);
        walk("worldCamera", worldCamera);
        walk("pipeCamera", pipeCamera);
        walk("fieldZoom", fieldZoom);
        walk("externalWorld", externalWorld);
        walk("cameraManager", cameraManager);
        walk("canvas", canvas);
        walk("canvasRect", canvasRect);
        walk("selection", selection);
        walk("gameScreen", gameScreen);
        walk("topBar", topBar);
        walk("bottomBar", bottomBar);
        walk("complete", complete);
        walk("menuPanel", menuPanel);
        walk("howToPlay", howToPlay);
        walk("hintOffer", hintOffer);
        walk("audio", audio);
        walk("bottomMenu", bottomMenu);
        walk("topMenu", topMenu);
        walk("hintButton", hintButton);
        walk("questionButton", questionButton);
        walk("questionOffer", questionOffer);
        walk("questionShopButton", questionShopButton);
        walk("levelManager", levelManager);
        walk("menuManager", menuManager);
        walk("gameField", gameField);
        walk("blocksContainer", blocksContainer);
        walk("fountaineEffect", fountaineEffect);
        walk("rewardedVideo", rewardedVideo);
        walk("keyboard", keyboard);
        walk("scenery", scenery);
        walk("saveNotice", saveNotice);
    }
};

// Builds the scene into `engine` for the current screen and runs the start-up order. No level
// is started. Throws SceneDataError when the settings cannot make a world, and
// std::logic_error naming the parts when the assembly left one out (a programming error).
GameScene BuildGameScene(Engine& engine, const SceneConfig& config);

// The names of the parts of `scene` that are not set ("topBar.hintButton"); none for a
// scene BuildGameScene made.
std::vector<std::string> MissingParts(const GameScene& scene);

// Shows the level-selection screen over the game screen (the level in play stays as it is).
void ShowLevelSelection(const GameScene& scene);

}  // namespace aq
