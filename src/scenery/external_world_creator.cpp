#include "scenery/external_world_creator.hpp"

#include <algorithm>
#include <string>

#include "platform/base/log.hpp"
#include "platform/base/random.hpp"
#include "platform/engine/camera.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/screen.hpp"
#include "platform/engine/transform.hpp"
#include "platform/render/sprite_renderer.hpp"
#include "scenery/background.hpp"
#include "scenery/ground.hpp"
#include "scenery/road.hpp"
#include "scenery/world_scale.hpp"

namespace aq {

namespace {

Transform* PlacementOf(Road* road) {
    return road->thisTransform ? road->thisTransform : road->transform();
}

Transform* PlacementOf(Ground* ground) {
    return ground->thisTransform ? ground->thisTransform : ground->transform();
}

}  // namespace

void ExternalWorldCreator::Awake() {
    if (!thisTransform) {
        thisTransform = transform();
    }
}

void ExternalWorldCreator::Start() {
    Build();
}

BiomGap FindBiomGap(const std::vector<GameVariables::Biom>& backgrounds,
                    const std::vector<GameVariables::Biom>& grounds) {
    if (backgrounds.size() < static_cast<std::size_t>(kBiomCount)) {
        return {BiomGap::Kind::TooFewBackgrounds, 0};
    }
    for (std::size_t i = 0; i < static_cast<std::size_t>(kBiomCount); ++i) {
        if (std::find(grounds.begin(), grounds.end(), backgrounds[i]) == grounds.end()) {
            return {BiomGap::Kind::NoGround, i};
        }
    }
    return {};
}

std::string ExternalWorldCreator::CheckTemplates() const {
    std::vector<GameVariables::Biom> shown;
    std::vector<GameVariables::Biom> underfoot;
    for (const BiomTemplate& b : backgrounds) {
        shown.push_back(b.biom);
    }
    for (const BiomTemplate& g : grounds) {
        if (g.prefab) {
            underfoot.push_back(g.biom);
        }
    }
    const BiomGap gap = FindBiomGap(shown, underfoot);
    if (gap.kind == BiomGap::Kind::TooFewBackgrounds) {
        return "needs " + std::to_string(kBiomCount) + " background templates, has " +
               std::to_string(backgrounds.size());
    }
    // Templates in order: one that builds nothing is named before a later one's missing ground.
    const std::size_t last = gap.kind == BiomGap::Kind::NoGround
                                 ? gap.background
                                 : static_cast<std::size_t>(kBiomCount) - 1;
    for (std::size_t i = 0; i <= last; ++i) {
        if (!backgrounds[i].prefab) {
            return "background template " + std::to_string(i) + " builds nothing";
        }
    }
    if (gap.kind == BiomGap::Kind::NoGround) {
        return "no ground template for the biome " +
               std::string(Name(backgrounds[gap.background].biom)) + " of background template " +
               std::to_string(gap.background);
    }
    return {};
}

bool ExternalWorldCreator::Build() {
    if (built_ || failed_) {
        return built_;
    }
    if (!thisTransform) {  // asked before this object woke
        thisTransform = transform();
    }
    if (const std::string problem = CheckTemplates(); !problem.empty()) {
        Log("ExternalWorldCreator cannot build the world: " + problem);
        failed_ = true;
        return false;
    }

    SetCameraSize();
    ChooseBackground();
    ChooseGround();
    InstantiateBackground();
    if (!background) {
        Log("ExternalWorldCreator cannot build the world: the background template builds no "
            "Background");
        failed_ = true;
        return false;
    }
    SetRoadPosition();
    InstantiateGround();
    if (!ground) {
        Log("ExternalWorldCreator cannot build the world: the ground template builds no Ground");
        failed_ = true;
        return false;
    }
    SetGroundPosition();
    SetGroundSize();
    built_ = true;
    return true;
}

bool ExternalWorldCreator::Relayout() {
    if (!built_) {
        return false;
    }
    SetCameraSize();
    background->SetWidth();
    if (road) {
        road->FitToScreen();
    }
    SetGroundSize();
    return true;
}

void ExternalWorldCreator::SetCameraSize() {
    const PixelRect safe = Screen::Instance().safeArea();
    const float w = safe.width;
    const float h = safe.height;
    if (worldCamera && w > 0.0f && h > 0.0f) {
        // Half the height in world units, kept in this order of operations.
        const float unit = WorldPixelsPerUnit();
        worldCamera->orthographicSize = (w / unit) / (w / h) * 0.5f;
    }
}

void ExternalWorldCreator::ChooseBackground() {
    // Only the first kBiomCount templates can be drawn, whatever the list holds.
    Random random = Random::FromClock();
    const int32_t i = random.Range(0, kBiomCount);
    Log("ChooseBackground");
    Log(LogNumber(i));
    backgroundTemplate_ = &backgrounds[static_cast<std::size_t>(i)];
    GameVariables::GameBiom = backgroundTemplate_->biom;
}

void ExternalWorldCreator::ChooseGround() {
    std::vector<const BiomTemplate*> matching;
    for (const BiomTemplate& g : grounds) {
        if (g.biom == GameVariables::GameBiom && g.prefab) {
            matching.push_back(&g);
        }
    }
    // CheckTemplates made sure there is one.
    const int32_t j = EngineRandom().Range(0, static_cast<int32_t>(matching.size()));
    groundTemplate_ = matching[static_cast<std::size_t>(j)];
}

void ExternalWorldCreator::InstantiateBackground() {
    GameObject* copy = engine().Instantiate(backgroundTemplate_->prefab, thisTransform);
    if (!copy) {
        return;
    }
    copy->transform()->SetLocalPosition({0.0f, 0.0f, 0.0f});
    background = copy->GetComponent<Background>();
}

void ExternalWorldCreator::SetRoadPosition() {
    if (road) {
        PlacementOf(road)->SetLocalPosition({0.0f, 0.0f, 0.0f});
    }
}

void ExternalWorldCreator::InstantiateGround() {
    GameObject* copy = engine().Instantiate(groundTemplate_->prefab, thisTransform);
    if (!copy) {
        return;
    }
    copy->transform()->SetLocalPosition({0.0f, 0.0f, 0.0f});
    ground = copy->GetComponent<Ground>();
}

void ExternalWorldCreator::SetGroundPosition() {
    // Directly below the road.
    const float roadHeight = road && road->roadSprite ? road->roadSprite->size.y : 0.0f;
    Transform* placement = PlacementOf(ground);
    placement->SetLocalPosition({0.0f, placement->localPosition().y - roadHeight, 0.0f});
}

void ExternalWorldCreator::SetGroundSize() {
    const PixelRect safe = Screen::Instance().safeArea();
    const float b = background->GetBounds().size.y;
    // A background taller than the view leaves no room; a negative size would draw the
    // ground mirrored above the road.
    const float unit = WorldPixelsPerUnit();
    ground->SetSize({safe.width / unit, std::max(0.0f, safe.height / unit - b)});
    Log(LogNumber(safe.height));
    Log(LogNumber(Screen::Instance().height()));
    Log(LogNumber(b));
}

}  // namespace aq
