#pragma once
// The scene assembly: builds every object of the game scene from its settings and binds the
// hooks and controls. The game, the command-line tools and the tests all use this one
// assembly.
//
// Start-up order is explicit here, not left to the order in which the engine happens to run
// Start: the world is built first, then the camera manager places the world camera, and only
// then may a level start (the level controller measures both).

#include "game/scene_config.hpp"

namespace aq {

class AdRewardedVideo;
class Button;
class Camera;
class CameraManager;
class Canvas;
class Engine;
class ExternalWorldCreator;
class FountaineEffect;
class GameObject;
class LevelManager;
class MenuManager;
class QuestionButton;
class RectTransform;
class Transform;

struct GameScene {
    Camera* mainCamera = nullptr;
    // The decorative world, at 100 safe-area pixels per unit.
    Camera* worldCamera = nullptr;
    // The playing field.
    Camera* pipeCamera = nullptr;
    ExternalWorldCreator* externalWorld = nullptr;
    CameraManager* cameraManager = nullptr;

    Canvas* canvas = nullptr;
    RectTransform* canvasRect = nullptr;
    RectTransform* bottomMenu = nullptr;
    RectTransform* topMenu = nullptr;
    Button* hintButton = nullptr;
    QuestionButton* questionButton = nullptr;
    // The panel the hint button opens when no hints are left (hidden until then).
    GameObject* questionOffer = nullptr;
    Button* questionShopButton = nullptr;

    LevelManager* levelManager = nullptr;
    MenuManager* menuManager = nullptr;
    Transform* gameField = nullptr;
    Transform* blocksContainer = nullptr;
    FountaineEffect* fountaineEffect = nullptr;
    AdRewardedVideo* rewardedVideo = nullptr;
};

// Builds the scene into `engine` for the current screen and runs the start-up order. No level
// is started. Throws SceneDataError when the settings cannot make a world.
GameScene BuildGameScene(Engine& engine, const SceneConfig& config);

// The one interface scale rule: interface units per screen width.
float CanvasScaleFor(int screenWidth, float referenceWidth);

}  // namespace aq
