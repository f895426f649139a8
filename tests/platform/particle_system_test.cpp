/*
 * Steps particle effects by hand with `Engine::Tick` and checks how many dots they emit, where
 * these go, when a finished effect removes its object and what ends up in the draw list. No
 * backend is needed, as the engine alone updates and draws. Rates or speeds are set to 0 where a
 * test wants an exact count or position.
 */
#include <gtest/gtest.h>

#include "platform/base/random.hpp"
#include "platform/engine/camera.hpp"
#include "platform/engine/engine.hpp"
#include "platform/render/particle_system.hpp"

namespace aq {
namespace {

TEST(ParticleSystemTest, ABurstEndsAndRemovesItsObject) {
    Engine engine;
    GameObject* o = engine.CreateObject("firework");
    auto* fx = o->AddComponent<ParticleSystem>();
    fx->loop = false;
    fx->duration = 0.5f;
    // With no steady emission, the 30 dots counted after the first tick come from the burst alone.
    fx->rateOverTime = 0;
    fx->bursts = {{0.0f, 30}};
    fx->startLifetime = 1.0f;
    fx->stopAction = ParticleSystem::StopAction::Destroy;

    engine.Tick(0.1f);
    EXPECT_EQ(fx->particleCount(), 30u);
    // Ten ticks make 1.0 s in all. Emission ended at 0.5 s, but the dots live for 1 s from their
    // birth in the first tick, and `Destroy` waits for the last of them. The following loop allows
    // up to three more ticks, so rounding in the times does not matter.
    for (int i = 0; i < 9; ++i) {
        engine.Tick(0.1f);
    }
    EXPECT_TRUE(fx->isEmitting() == false);
    EXPECT_EQ(engine.objectCount(), 1u) << "dots still alive keep the effect";
    for (int i = 0; i < 3 && engine.objectCount() == 1; ++i) {
        engine.Tick(0.1f);
    }
    EXPECT_EQ(engine.objectCount(), 0u);
}

TEST(ParticleSystemTest, EmitsAtItsRateAlongItsUpAxisWithItsStartColour) {
    Engine engine;
    GameObject* o = engine.CreateObject("fountain");
    o->transform()->SetRotation(Rotation::Euler(-90));  // up turned to the right
    auto* fx = o->AddComponent<ParticleSystem>();
    fx->rateOverTime = 20;
    fx->coneAngle = 10;
    fx->startLifetime = 10;
    fx->startColor = {0, 0, 1, 0.6f};
    for (int i = 0; i < 10; ++i) {
        engine.Tick(0.1f);
    }
    // 20 dots a second over 1 s gives 20, and a lifetime of 10 s lets none expire; one either way
    // is allowed for rounding. A cone of 10 degrees around the right-hand direction keeps each x
    // speed above 0.
    EXPECT_NEAR(static_cast<float>(fx->particleCount()), 20.0f, 1.0f);
    for (const auto& p : fx->particles()) {
        EXPECT_GT(p.velocity.x, 0.0f);
        EXPECT_EQ(p.color, (Color{0, 0, 1, 0.6f}));
    }
}

TEST(ParticleSystemTest, EffectsDoNotDrawFromTheEngineGenerator) {
    Random& seeded = EngineRandom();
    seeded.InitState(42);
    // A separate generator with the same seed supplies the reference, so the engine's own one is
    // left untouched until the final check. Had the effect drawn even once from it, that number
    // would differ.
    const uint32_t expected = Random(42).NextU32();
    Engine engine;
    auto* fx = engine.CreateObject("fountain")->AddComponent<ParticleSystem>();
    fx->Emit(50);
    engine.Tick(0.1f);
    EXPECT_EQ(seeded.NextU32(), expected);
}

TEST(ParticleSystemTest, DrawsOneCommandWithItsDots) {
    // The screen size is shared by the whole process, so it is set again at the end of the test
    // for those that run after it.
    Screen::Instance().SetSize(1000, 1000);
    Engine engine;
    auto* cam = engine.CreateObject("camera")->AddComponent<Camera>();
    cam->orthographicSize = 5;
    auto* fx = engine.CreateObject("fountain")->AddComponent<ParticleSystem>();
    fx->rateOverTime = 0;
    fx->startSpeed = 0;
    fx->startSize = 0.2f;
    fx->Emit(3);
    // A tick of zero length updates and draws without ageing or moving the dots.
    engine.Tick(0.0f);
    ASSERT_EQ(engine.drawList().commands.size(), 1u);
    const DrawCommand& c = engine.drawList().commands[0];
    EXPECT_EQ(c.kind, DrawKind::Particles);
    ASSERT_EQ(c.particles.size(), 3u);
    // 1000 pixels over 2 * 5 units is 100 pixels per unit, so a size of 0.2 becomes 20 pixels.
    // With no speed, the dots stay at the world origin, which is the screen centre (500, 500).
    EXPECT_FLOAT_EQ(c.particles[0].size, 20.0f);
    EXPECT_EQ(c.particles[0].center, (Vector2{500, 500}));
    Screen::Instance().SetSize(540, 1080);
}

}  // namespace
}  // namespace aq
