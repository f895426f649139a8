#pragma once
// Builds the decorative world once for the run: picks the biome, places a copy of its
// background, the road and a copy of a ground of that biome below the road, and sizes all of
// it from the screen's safe area (the world camera shows 100 safe-area pixels per unit).
//
// Start-up order: the world must exist before the world camera is placed and before the
// first level measures it. Build() is idempotent, so whoever needs the world calls it first:
// the creator's own Start, CameraManager::PlaceCamera, and the level controller before it
// measures. Which Start the engine happens to run first therefore does not matter.

#include <string>
#include <vector>

#include "platform/engine/component.hpp"
#include "platform/engine/prefab.hpp"
#include "puzzle/game_variables.hpp"

namespace aq {

class Background;
class Camera;
class Ground;
class Road;
class Transform;

// A template of a world piece with the biome it shows, readable without building a copy.
struct BiomTemplate {
    GameVariables::Biom biom = GameVariables::Biom::Desert;
    // Builds an object carrying a Background (or a Ground) of that biome.
    Prefab prefab;
};

// What keeps a world with backgrounds and grounds of these biomes (in template order) from
// being built: fewer backgrounds than biomes, or one of the first kBiomCount backgrounds
// without a ground of its biome. Scene data and the templates are both checked with it.
struct BiomGap {
    enum class Kind { None, TooFewBackgrounds, NoGround };
    Kind kind = Kind::None;
    // With NoGround: the first background whose biome has no ground.
    std::size_t background = 0;
};
BiomGap FindBiomGap(const std::vector<GameVariables::Biom>& backgrounds,
                    const std::vector<GameVariables::Biom>& grounds);

class ExternalWorldCreator : public Component {
  public:
    Camera* worldCamera = nullptr;
    // One per biome; only the first kBiomCount can be chosen.
    std::vector<BiomTemplate> backgrounds;
    // Each tagged with a biome; at least one for every biome of the first kBiomCount
    // backgrounds.
    std::vector<BiomTemplate> grounds;
    // The copies in the world, null until built.
    Background* background = nullptr;
    // An object of the scene itself, expected to be a child of this object (not copied).
    Road* road = nullptr;
    Ground* ground = nullptr;
    // Parent of the copies. Defaults to the object's own transform when left null.
    Transform* thisTransform = nullptr;

    // Builds the world the first time it is called; later calls do nothing. Answers whether
    // the world is built. Templates that cannot make a world (see CheckTemplates) are logged
    // once and nothing is built.
    bool Build();
    bool built() const { return built_; }
    // Sizes the world built for the run to the screen as it is now (a resized window) as a
    // build at that size would: the world camera's view, the background's and the road's
    // widths, the vehicle's run and the ground's size. The biome and the pieces stay. False
    // when nothing is built.
    bool Relayout();

    // Empty when `backgrounds` and `grounds` can make a world for every biome that can be
    // drawn; otherwise what is missing, in one line. Scene loading can call it to stop
    // start-up with a clear message.
    std::string CheckTemplates() const;

  protected:
    void Awake() override;
    void Start() override;

  private:
    void ChooseBackground();
    void ChooseGround();
    void InstantiateBackground();
    void SetRoadPosition();
    void InstantiateGround();
    void SetGroundPosition();
    void SetGroundSize();
    void SetCameraSize();

    const BiomTemplate* backgroundTemplate_ = nullptr;
    const BiomTemplate* groundTemplate_ = nullptr;
    bool built_ = false;
    bool failed_ = false;
};

}  // namespace aq
