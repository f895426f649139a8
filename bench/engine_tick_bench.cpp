// One engine frame of a full field: a 13 x 27 grid of tiles, each a tap control with two
// picture slots, under one container, and 50 running fountains, seen through a field camera.

#include <benchmark/benchmark.h>

#include "platform/engine/camera.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/screen.hpp"
#include "platform/engine/tap_control.hpp"
#include "platform/engine/tween.hpp"
#include "platform/render/particle_system.hpp"
#include "platform/render/sprite_renderer.hpp"

namespace {

using namespace aq;

constexpr int kWidth = 13;
constexpr int kHeight = 27;
constexpr int kFountains = 50;
constexpr float kStep = 1.0f / 60.0f;

Prefab TilePrefab() {
    return [](Engine& e) {
        GameObject* root = e.CreateObject("LINE (0,0)");
        root->SetLayer(kFieldLayer);
        root->AddComponent<TapControl>();
        for (int slot = 0; slot < 2; ++slot) {
            GameObject* s = e.CreateObject("sprite", root->transform());
            s->SetLayer(kFieldLayer);
            auto* r = s->AddComponent<SpriteRenderer>();
            r->SetSprite({slot == 0 ? "pipe_line" : "pipe_bend", {1, 1}});
            s->SetActive(slot == 0);
        }
        return root;
    };
}

void BuildTiles(Engine& engine, GameObject* container) {
    const Prefab tile = TilePrefab();
    for (int x = 0; x < kWidth; ++x) {
        for (int y = 0; y < kHeight; ++y) {
            GameObject* t = engine.Instantiate(tile, container->transform());
            t->transform()->SetLocalPosition({static_cast<float>(x), static_cast<float>(y), 0});
            t->transform()->SetLocalRotation(Rotation::Euler(-90.0f * ((x + y) % 4)));
            if ((x * 7 + y) % 60 == 0) {
                Tween::RotateTo(t, {.z = 3600, .time = 1e6f});
            }
        }
    }
}

GameObject* BuildField(Engine& engine) {
    GameObject* cameraObject = engine.CreateObject("PipeCamera");
    cameraObject->transform()->SetPosition({0, 0, -10});
    auto* camera = cameraObject->AddComponent<Camera>();
    camera->cullingMask = 1u << kFieldLayer;
    camera->orthographicSize = (kWidth + 0.5f) / camera->aspect() * 0.5f;

    GameObject* container = engine.CreateObject("blocksContainer");
    container->SetLayer(kFieldLayer);
    container->transform()->SetLocalPosition(
        {-(kWidth * 0.5f - 0.5f), -(kHeight * 0.5f - 0.5f), -1});
    BuildTiles(engine, container);
    for (int i = 0; i < kFountains; ++i) {
        GameObject* f = engine.CreateObject("fountain", container->transform());
        f->SetLayer(kFieldLayer);
        f->transform()->SetLocalPosition({static_cast<float>(i % kWidth), i * 0.5f, 0});
        auto* fx = f->AddComponent<ParticleSystem>();
        fx->rateOverTime = 20;
        fx->startLifetime = 0.5f;
        fx->startSpeed = 2;
        fx->gravityModifier = 0.5f;
    }
    return container;
}

void BM_EngineTickFullField(benchmark::State& state) {
    Screen::Instance().SetSize(1080, 2160);
    Engine engine;
    BuildField(engine);
    for (int i = 0; i < 120; ++i) {  // fountains reach their steady state
        engine.Tick(kStep);
    }
    for (auto _ : state) {
        engine.Tick(kStep);
        benchmark::DoNotOptimize(engine.drawList().commands.data());
    }
    state.counters["objects"] = static_cast<double>(engine.objectCount());
    state.counters["commands"] = static_cast<double>(engine.drawList().commands.size());
}
BENCHMARK(BM_EngineTickFullField)->Unit(benchmark::kMicrosecond);

// What a level start costs the engine: the old tiles destroyed, the new ones made, one frame.
void BM_EngineRebuildField(benchmark::State& state) {
    Screen::Instance().SetSize(1080, 2160);
    Engine engine;
    GameObject* container = BuildField(engine);
    engine.Tick(kStep);
    for (auto _ : state) {
        for (Transform* t : container->transform()->children()) {
            if (!t->gameObject()->GetComponent<ParticleSystem>()) {
                engine.Destroy(t->gameObject());
            }
        }
        BuildTiles(engine, container);
        engine.Tick(kStep);
    }
    state.counters["objects"] = static_cast<double>(engine.objectCount());
}
BENCHMARK(BM_EngineRebuildField)->Unit(benchmark::kMicrosecond);

}  // namespace
