#pragma once
// Factories for the templates of the decorative world and the effects, built from plain
// settings that scene data fills. Picture ids are paths under assets/, e.g.
// "art/biomes/desert_background.svg". Sizes are in world units (the world camera shows 100
// safe-area pixels per unit, so a 1080-pixel-wide picture is 10.8 units wide at its natural
// size). Every object a factory builds is put on the factory's layer.

#include <string>
#include <vector>

#include "platform/base/math.hpp"
#include "platform/engine/game_object.hpp"
#include "platform/engine/prefab.hpp"
#include "platform/render/particle_system.hpp"
#include "puzzle/game_variables.hpp"
#include "scenery/external_world_creator.hpp"

namespace aq {

class Bunting;
class Camera;
class Engine;
class FountaineEffect;

struct SpriteConfig {
    std::string picture;
    // Drawn size in world units.
    Vector2 size{1.0f, 1.0f};
    // 0..1 from the bottom left: the point of the picture at the object's origin.
    Vector2 pivot{0.5f, 0.5f};
    Vector3 localPosition;
    Color color;
    int sortingOrder = 0;
};

// A picture of the given drawn size, pivot and drawing order; the rest default.
inline SpriteConfig SpriteOf(Vector2 size, Vector2 pivot, int sortingOrder = 0) {
    SpriteConfig c;
    c.size = size;
    c.pivot = pivot;
    c.sortingOrder = sortingOrder;
    return c;
}

// The sprites stand on the background's origin (pivot at their bottom edge), the road hangs
// below it (pivot at its top edge) and the ground hangs below the road, so the default pivots
// stack them top to bottom.
struct BackgroundConfig {
    GameVariables::Biom biom = GameVariables::Biom::Desert;
    // Each is stretched to the view's width when the copy is created; the height stays.
    std::vector<SpriteConfig> sprites;
};

struct GroundConfig {
    GameVariables::Biom biom = GameVariables::Biom::Desert;
    // Resized by the world creator to the view's width and the height left under the
    // background; `size` is only its size until then.
    SpriteConfig sprite = SpriteOf({1.0f, 1.0f}, {0.5f, 1.0f});
};

struct VehicleConfig {
    // The picture faces left; driving right shows it mirrored. The default pivot puts the
    // wheels a little below the road's top edge, on the carriageway.
    SpriteConfig sprite = SpriteOf({2.4f, 1.2f}, {0.5f, 0.25f}, 2);
};

struct RoadConfig {
    SpriteConfig sprite = SpriteOf({24.0f, 0.8f}, {0.5f, 1.0f}, 1);
    std::vector<VehicleConfig> vehicles;
};

// The whole world: the creator with its templates and the road as its child.
struct WorldConfig {
    std::vector<BackgroundConfig> backgrounds;
    std::vector<GroundConfig> grounds;
    RoadConfig road;
    // World position of the creator; the vehicle drives at world y = 0, so keep it at the
    // origin unless the road is moved with it.
    Vector3 position;
    int layer = kWorldLayer;
};

// One particle effect of a fountain or a firework.
struct ParticleConfig {
    Color startColor;
    float startLifetime = 1.0f;
    float startSpeed = 5.0f;
    float startSize = 0.1f;
    float gravityModifier = 0.0f;
    float coneAngle = 25.0f;
    bool fadeOut = true;
    float duration = 5.0f;
    bool loop = true;
    float rateOverTime = 10.0f;
    std::vector<ParticleSystem::Burst> bursts;
    int maxParticles = 1000;
    // Empty for a plain round dot.
    std::string dotSprite;
    Vector3 localPosition;
    // Turn of the emission direction from the effect's up axis, degrees counter-clockwise.
    float localAngle = 0.0f;
    int sortingOrder = 0;
};

// A fountain spouts along its local up axis; the level controller turns it to point out of an
// open pipe end.
struct FountainConfig {
    std::vector<ParticleConfig> jets;
    int layer = kFieldLayer;
};

// A one-shot burst; each copy removes itself when its last dot has died. Parts should not
// loop, or the firework never ends.
struct FireworkConfig {
    std::vector<ParticleConfig> parts;
    int layer = kFieldLayer;
};

// A string of hanging pictures over the road (Bunting). The wire runs from a little beyond the
// left edge of the view to a little beyond the right, sagging into an arc, cut into hinged
// segments; the pictures hang on hinges from evenly spaced joints of the wire.
struct BuntingConfig {
    GameVariables::Biom biom = GameVariables::Biom::Desert;
    // Stretched along each segment of the wire.
    std::string wirePicture;
    float wireThickness = 0.05f;
    // World y of the wire's ends, and how far its middle hangs below them at the start.
    float wireHeight = 2.3f;
    float sag = 0.35f;
    int segments = 12;
    // The hanging picture, pivot at the top centre where it hangs; sortingOrder over the wire.
    SpriteConfig hanger = SpriteOf({0.3f, 0.45f}, {0.5f, 1.0f}, 4);
    int hangerCount = 5;
    // Coloured from a RandomColor table, one entry per picture (the picture is white).
    bool tinted = false;
    // Share of the world's gravity on every body: the device's pull of 1 would sway them
    // slowly.
    float gravityScale = 3.0f;
    // Speed a tap on a hanging picture gives it, world units per second.
    float nudgeSpeed = 1.5f;
    int layer = kWorldLayer;
};

// The bunting across a view `viewWidth` world units wide, centred on x = 0.
Prefab MakeBuntingPrefab(BuntingConfig config, float viewWidth);
// Strings a bunting the prefab made anew across a view `viewWidth` wide (a resized window):
// its wire and pictures are replaced, its colours kept.
void RestringBunting(Bunting& bunting, const BuntingConfig& config, float viewWidth);

// An object with a Background of the config's biome and one sprite per entry.
Prefab MakeBackgroundPrefab(BackgroundConfig config, int layer = kWorldLayer);
BiomTemplate MakeBackgroundTemplate(BackgroundConfig config, int layer = kWorldLayer);
Prefab MakeGroundPrefab(GroundConfig config, int layer = kWorldLayer);
BiomTemplate MakeGroundTemplate(GroundConfig config, int layer = kWorldLayer);
// An object with a Vehicle and its sprite.
Prefab MakeVehiclePrefab(VehicleConfig config, int layer = kWorldLayer);
// An object with a Road, its sprite and one vehicle template per entry. When the copy is
// created it stretches itself and sends one vehicle on its way.
Prefab MakeRoadPrefab(RoadConfig config, int layer = kWorldLayer);
// An object with an ExternalWorldCreator (templates of every background and ground, the road
// as its child) that builds the world when it first becomes active. The world camera is
// sized by the build; put a CameraManager on it to place it.
Prefab MakeExternalWorldPrefab(WorldConfig config, Camera* worldCamera);

// An object with a FountaineEffect listing its jets, each jet a child object with one
// particle effect. With `colourFrom` (the scene's template fountain, which must outlive every
// use of the prefab) each copy's jets take the start colours of that template's effects, by
// index, when the copy is built: recolouring the template with ChangeColor recolours every
// fountain made afterwards.
Prefab MakeFountainPrefab(FountainConfig config, const FountaineEffect* colourFrom = nullptr);
// A hidden copy of the fountain, to serve as `colourFrom` and as the level controller's
// recoloured fountain effect. It lives until the scene is torn down.
FountaineEffect* CreateFountainTemplate(Engine& engine, const FountainConfig& config);
// An object with one child per part and an EffectLifetime that removes it when it is over.
Prefab MakeFireworkPrefab(FireworkConfig config);

}  // namespace aq
