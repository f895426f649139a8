#include "scenery/scenery_prefabs.hpp"

#include <string>
#include <utility>

#include "platform/engine/camera.hpp"
#include "platform/engine/engine.hpp"
#include "platform/render/sprite_renderer.hpp"
#include "platform/engine/transform.hpp"
#include "scenery/background.hpp"
#include "scenery/effect_lifetime.hpp"
#include "scenery/fountaine_effect.hpp"
#include "scenery/ground.hpp"
#include "scenery/road.hpp"
#include "scenery/vehicle.hpp"

namespace aq {

namespace {

// Each picture sits on a child object of its own at the configured local position.
SpriteRenderer* AddSpriteChild(Engine& engine, GameObject* parent, std::string name,
                               const SpriteConfig& config) {
    GameObject* child = engine.CreateObject(std::move(name), parent->transform());
    child->transform()->SetLocalPosition(config.localPosition);
    auto* renderer = child->AddComponent<SpriteRenderer>();
    renderer->SetSprite(Sprite{config.picture, config.size, config.pivot});
    renderer->color = config.color;
    renderer->sortingOrder = config.sortingOrder;
    return renderer;
}

ParticleSystem* AddParticleChild(Engine& engine, GameObject* parent, std::string name,
                                 const ParticleConfig& config) {
    GameObject* child = engine.CreateObject(std::move(name), parent->transform());
    child->transform()->SetLocalPosition(config.localPosition);
    child->transform()->SetLocalRotation(Rotation::Euler(config.localAngle));
    auto* effect = child->AddComponent<ParticleSystem>();
    effect->startColor = config.startColor;
    effect->startLifetime = config.startLifetime;
    effect->startSpeed = config.startSpeed;
    effect->startSize = config.startSize;
    effect->gravityModifier = config.gravityModifier;
    effect->coneAngle = config.coneAngle;
    effect->fadeOut = config.fadeOut;
    effect->duration = config.duration;
    effect->loop = config.loop;
    effect->rateOverTime = config.rateOverTime;
    effect->bursts = config.bursts;
    effect->maxParticles = config.maxParticles;
    effect->dotSprite = Sprite{config.dotSprite, {1.0f, 1.0f}, {0.5f, 0.5f}};
    effect->sortingOrder = config.sortingOrder;
    return effect;
}

std::string BiomName(GameVariables::Biom biom) {
    return std::string(Name(biom));
}

}  // namespace

Prefab MakeBackgroundPrefab(BackgroundConfig config, int layer) {
    return [config = std::move(config), layer](Engine& engine) {
        GameObject* root = engine.CreateObject("Background " + BiomName(config.biom));
        auto* background = root->AddComponent<Background>();
        background->biom = config.biom;
        background->thisTransform = root->transform();
        for (std::size_t i = 0; i < config.sprites.size(); ++i) {
            background->sprites.push_back(
                AddSpriteChild(engine, root, "Sprite " + std::to_string(i), config.sprites[i]));
        }
        root->SetLayerRecursively(layer);
        return root;
    };
}

BiomTemplate MakeBackgroundTemplate(BackgroundConfig config, int layer) {
    const GameVariables::Biom biom = config.biom;
    return {biom, MakeBackgroundPrefab(std::move(config), layer)};
}

Prefab MakeGroundPrefab(GroundConfig config, int layer) {
    return [config = std::move(config), layer](Engine& engine) {
        GameObject* root = engine.CreateObject("Ground " + BiomName(config.biom));
        auto* ground = root->AddComponent<Ground>();
        ground->biom = config.biom;
        ground->thisTransform = root->transform();
        ground->groundSprite = AddSpriteChild(engine, root, "Sprite", config.sprite);
        root->SetLayerRecursively(layer);
        return root;
    };
}

BiomTemplate MakeGroundTemplate(GroundConfig config, int layer) {
    const GameVariables::Biom biom = config.biom;
    return {biom, MakeGroundPrefab(std::move(config), layer)};
}

Prefab MakeVehiclePrefab(VehicleConfig config, int layer) {
    return [config = std::move(config), layer](Engine& engine) {
        GameObject* root = engine.CreateObject("Vehicle");
        auto* vehicle = root->AddComponent<Vehicle>();
        vehicle->thisTransform = root->transform();
        vehicle->thisGameObject = root;
        AddSpriteChild(engine, root, "Sprite", config.sprite);
        root->SetLayerRecursively(layer);
        return root;
    };
}

Prefab MakeRoadPrefab(RoadConfig config, int layer) {
    return [config = std::move(config), layer](Engine& engine) {
        GameObject* root = engine.CreateObject("Road");
        auto* road = root->AddComponent<Road>();
        road->thisTransform = root->transform();
        road->roadSprite = AddSpriteChild(engine, root, "Sprite", config.sprite);
        for (const VehicleConfig& v : config.vehicles) {
            road->vehiclesList.push_back(MakeVehiclePrefab(v, layer));
        }
        root->SetLayerRecursively(layer);
        return root;
    };
}

Prefab MakeExternalWorldPrefab(WorldConfig config, Camera* worldCamera) {
    return [config = std::move(config), worldCamera](Engine& engine) {
        GameObject* root = engine.CreateObject("ExternalWorldCreator");
        root->transform()->SetLocalPosition(config.position);
        auto* creator = root->AddComponent<ExternalWorldCreator>();
        creator->worldCamera = worldCamera;
        creator->thisTransform = root->transform();
        for (const BackgroundConfig& b : config.backgrounds) {
            creator->backgrounds.push_back(MakeBackgroundTemplate(b, config.layer));
        }
        for (const GroundConfig& g : config.grounds) {
            creator->grounds.push_back(MakeGroundTemplate(g, config.layer));
        }
        // Built inside this factory, so the road wakes (and sends its vehicle off) together
        // with the creator, once everything is configured.
        GameObject* roadObject =
            engine.Instantiate(MakeRoadPrefab(config.road, config.layer), root->transform());
        creator->road = roadObject ? roadObject->GetComponent<Road>() : nullptr;
        root->SetLayerRecursively(config.layer);
        return root;
    };
}

Prefab MakeFountainPrefab(FountainConfig config, const FountaineEffect* colourFrom) {
    return [config = std::move(config), colourFrom](Engine& engine) {
        GameObject* root = engine.CreateObject("Fountain");
        auto* fountain = root->AddComponent<FountaineEffect>();
        for (std::size_t i = 0; i < config.jets.size(); ++i) {
            ParticleSystem* jet =
                AddParticleChild(engine, root, "Jet " + std::to_string(i), config.jets[i]);
            if (colourFrom && i < colourFrom->effects.size() && colourFrom->effects[i]) {
                jet->startColor = colourFrom->effects[i]->startColor;
            }
            fountain->effects.push_back(jet);
        }
        root->SetLayerRecursively(config.layer);
        return root;
    };
}

FountaineEffect* CreateFountainTemplate(Engine& engine, const FountainConfig& config) {
    GameObject* object = engine.Instantiate(MakeFountainPrefab(config));
    if (!object) {
        return nullptr;
    }
    object->SetName("Fountain template");
    object->SetActive(false);
    return object->GetComponent<FountaineEffect>();
}

Prefab MakeFireworkPrefab(FireworkConfig config) {
    return [config = std::move(config)](Engine& engine) {
        GameObject* root = engine.CreateObject("Firework");
        for (std::size_t i = 0; i < config.parts.size(); ++i) {
            AddParticleChild(engine, root, "Part " + std::to_string(i), config.parts[i]);
        }
        root->AddComponent<EffectLifetime>();
        root->SetLayerRecursively(config.layer);
        return root;
    };
}

}  // namespace aq
