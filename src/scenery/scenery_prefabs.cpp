#include "scenery/scenery_prefabs.hpp"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "platform/engine/camera.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/tap_control.hpp"
#include "platform/engine/transform.hpp"
#include "platform/physics/hinge_joint2d.hpp"
#include "platform/physics/rigidbody2d.hpp"
#include "platform/render/sprite_renderer.hpp"
#include "scenery/background.hpp"
#include "scenery/bunting.hpp"
#include "scenery/effect_lifetime.hpp"
#include "scenery/fountaine_effect.hpp"
#include "scenery/ground.hpp"
#include "scenery/lamp.hpp"
#include "scenery/random_color.hpp"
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

constexpr float kDegreesPerRadian = 57.29577951308232f;
// The wire's ends sit this far outside the view, so it never seems to end in the air.
constexpr float kWireOverhang = 0.1f;

// A decoration that only swings: it touches nothing and comes to rest in a few seconds.
Rigidbody2D* AddSwingingBody(GameObject* object, float gravityScale) {
    auto* body = object->AddComponent<Rigidbody2D>();
    body->collides = false;
    body->gravityScale = gravityScale;
    body->linearDamping = 0.8f;
    body->angularDamping = 1.5f;
    return body;
}

HingeJoint2D* AddHinge(GameObject* object, Rigidbody2D* to, Vector2 anchor, Vector2 toAnchor) {
    auto* hinge = object->AddComponent<HingeJoint2D>();
    hinge->connectedBody = to;
    hinge->anchor = anchor;
    hinge->connectedAnchor = toAnchor;
    return hinge;
}

// The wire and the hanging pictures of `bunting`, children of `root`, across the view.
void StringBunting(Engine& engine, GameObject* root, Bunting* bunting, const BuntingConfig& config,
                   float viewWidth) {
    // Joints of the wire along a parabola through both ends, sagging in the middle.
    const int n = std::max(config.segments, 2);
    const float half = viewWidth * 0.5f + kWireOverhang;
    std::vector<Vector2> joints;
    for (int k = 0; k <= n; ++k) {
        const float x = -half + 2.0f * half * static_cast<float>(k) / static_cast<float>(n);
        const float u = x / half;
        joints.push_back({x, config.wireHeight - config.sag * (1.0f - u * u)});
    }
    for (int k = 0; k < n; ++k) {
        const Vector2 a = joints[k];
        const Vector2 b = joints[k + 1];
        const float length = std::hypot(b.x - a.x, b.y - a.y);
        GameObject* segment = engine.CreateObject("Wire " + std::to_string(k), root->transform());
        segment->transform()->SetPosition({(a.x + b.x) * 0.5f, (a.y + b.y) * 0.5f, 0.0f});
        segment->transform()->SetRotation(
            Rotation::Euler(std::atan2(b.y - a.y, b.x - a.x) * kDegreesPerRadian));
        // Drawn a little longer than the segment, so neighbours overlap at the joints.
        auto* wire = segment->AddComponent<SpriteRenderer>();
        wire->SetSprite(Sprite{config.wirePicture,
                               {length + config.wireThickness, config.wireThickness},
                               {0.5f, 0.5f}});
        wire->sortingOrder = config.hanger.sortingOrder - 1;
        Rigidbody2D* body = AddSwingingBody(segment, config.gravityScale);
        body->size = {length, config.wireThickness};
        body->density = 0.5f;
        // Each segment hangs from the right end of the one before it; the first from the
        // wire's left end, and the last also holds the right end.
        const Vector2 left{-length * 0.5f, 0.0f};
        if (k == 0) {
            AddHinge(segment, nullptr, left, a);
        } else {
            Rigidbody2D* previous = bunting->segments.back();
            AddHinge(segment, previous, left, {previous->size.x * 0.5f, 0.0f});
        }
        if (k == n - 1) {
            AddHinge(segment, nullptr, {length * 0.5f, 0.0f}, b);
        }
        bunting->segments.push_back(body);
    }

    // The pictures hang from joints spread evenly between the ends.
    const int count = std::clamp(config.hangerCount, 0, n - 1);
    for (int j = 0; j < count; ++j) {
        const int k = std::clamp(static_cast<int>(std::lround(static_cast<float>((j + 1) * n) /
                                                              static_cast<float>(count + 1))),
                                 1, n - 1);
        GameObject* hanger = engine.CreateObject("Hanging " + std::to_string(j), root->transform());
        hanger->transform()->SetPosition({joints[k].x, joints[k].y, 0.0f});
        SpriteConfig picture = config.hanger;
        picture.localPosition = {};
        SpriteRenderer* drawn = AddSpriteChild(engine, hanger, "Picture", picture);
        const Vector2 size = config.hanger.size;
        const Vector2 centre{(0.5f - config.hanger.pivot.x) * size.x,
                             (0.5f - config.hanger.pivot.y) * size.y};
        Rigidbody2D* body = AddSwingingBody(hanger, config.gravityScale);
        body->size = size;
        body->offset = centre;
        // The joint's left end: segment k starts at joint k.
        Rigidbody2D* segment = bunting->segments[static_cast<std::size_t>(k)];
        const float length = segment->size.x;
        AddHinge(hanger, segment, {}, {-length * 0.5f, 0.0f});
        hanger->AddComponent<Lamp>()->rigidBody = body;
        auto* tap = hanger->AddComponent<TapControl>();
        tap->size = size;
        tap->offset = centre;
        const std::size_t index = bunting->hangers.size();
        tap->onClick.AddListener([bunting, index] { bunting->Nudge(index); });
        bunting->hangers.push_back(body);
        bunting->pictures.push_back(drawn);
    }
    root->SetLayerRecursively(config.layer);
}

}  // namespace

Prefab MakeBuntingPrefab(BuntingConfig config, float viewWidth) {
    return [config = std::move(config), viewWidth](Engine& engine) {
        GameObject* root = engine.CreateObject("Bunting " + BiomName(config.biom));
        // The table first, so it is filled when the bunting starts and takes its colours.
        if (config.tinted) {
            root->AddComponent<RandomColor>();
        }
        auto* bunting = root->AddComponent<Bunting>();
        bunting->nudgeSpeed = config.nudgeSpeed;
        StringBunting(engine, root, bunting, config, viewWidth);
        return root;
    };
}

void RestringBunting(Bunting& bunting, const BuntingConfig& config, float viewWidth) {
    GameObject* root = bunting.gameObject();
    Engine& engine = root->engine();
    for (Transform* part : root->transform()->children()) {
        engine.Destroy(part->gameObject());
    }
    bunting.segments.clear();
    bunting.hangers.clear();
    bunting.pictures.clear();
    StringBunting(engine, root, &bunting, config, viewWidth);
    bunting.ColourPictures();
}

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
