/*
 * Covers the small decorative components: random colours, fountain recolouring, image tinting,
 * gravity from device tilt and fireworks that remove themselves. Each test adds components to a
 * headless engine and steps it so that their start or update code runs. The random ones draw from
 * the engine's global generator, which is seeded first so that results repeat. Gravity and
 * acceleration are global as well, so the test that changes them puts them back.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "platform/base/random.hpp"
#include "platform/headless/headless_backend.hpp"
#include "platform/ui/image.hpp"
#include "platform/engine/input.hpp"
#include "platform/render/particle_system.hpp"
#include "platform/engine/physics2d.hpp"
#include "scenery/effect_lifetime.hpp"
#include "scenery/fountaine_effect.hpp"
#include "scenery/lamp.hpp"
#include "scenery/random_color.hpp"
#include "scenery/random_image_color.hpp"
#include "scenery/scenery_prefabs.hpp"

namespace aq {
namespace {

TEST(RandomColorTest, ColourDistanceFollowsItsIntegerSteps) {
    // The squared distance is a red, a green and a blue term. Between black and white the mean red
    // is 0.5: red gives 512.5, cut to 512 and shifted by 8 bits to 2, green gives 4, and blue
    // gives 766.5, cut to 766 and shifted to 2. The sum is 8, and swapping the two colours must
    // not change it.
    const struct {
        Color e1, e2;
        float expected;
    } cases[] = {
        {{0.3f, 0.6f, 0.9f, 1.0f}, {0.3f, 0.6f, 0.9f, 0.2f}, 0.0f},  // alpha is ignored
        {{0, 1, 0, 1}, {0, 0, 0, 1}, 2.0f},
        {{1, 0, 0, 1}, {0, 0, 0, 1}, std::sqrt(2.0f)},  // 512.5 truncates to 512, shifts to 2
        {{0.5f, 0, 0, 1}, {0, 0, 0, 1}, 0.0f},          // 128.0625 truncates to 128, shifts to 0
        {{0, 0, 1, 1}, {0, 0, 0, 1}, std::sqrt(2.0f)},  // 767 shifts to 2
        {{0, 0, 0.5f, 1}, {0, 0, 0, 1}, 0.0f},          // 191.75 truncates to 191, shifts to 0
        {{1, 1, 1, 1}, {0, 0, 0, 1}, std::sqrt(8.0f)},
        {{0, 0, 0, 1}, {1, 1, 1, 1}, std::sqrt(8.0f)},
    };
    for (const auto& c : cases) {
        EXPECT_FLOAT_EQ(RandomColor::ColourDistance(c.e1, c.e2), c.expected)
            << c.e1.r << "," << c.e1.g << "," << c.e1.b;
    }
}

TEST(RandomColorTest, FillsThirtySaturatedColoursEachApartFromTheLast) {
    HeadlessBackend app;
    EngineRandom().InitState(5);
    auto* table = app.engine().CreateObject("colours")->AddComponent<RandomColor>();
    // The table has its full size before the first step; the step fills in the colours.
    ASSERT_EQ(table->color.size(), 30u);
    app.Step();
    for (std::size_t i = 0; i < table->color.size(); ++i) {
        const Color c = table->color[i];
        const float hi = std::max({c.r, c.g, c.b});
        const float lo = std::min({c.r, c.g, c.b});
        // The largest channel is the colour's brightness, so no entry is darker than half.
        EXPECT_GE(hi, 0.5f) << i;
        EXPECT_NEAR(lo, 0.0f, 1e-6f) << i;  // saturation 1
        EXPECT_EQ(c.a, 1.0f);
        if (i > 0) {
            // Only neighbours in the table are compared; entries further apart may be alike.
            EXPECT_GT(RandomColor::ColourDistance(table->color[i - 1], c), 0.5f) << i;
        }
    }
    // The engine's generator makes the table repeat for a seed.
    std::vector<Color> first = table->color;
    // The same state as before the first fill. The results can match only if nothing else drew
    // from the generator between seeding and that fill.
    EngineRandom().InitState(5);
    table->Fill();
    EXPECT_EQ(table->color, first);
}

TEST(FountaineEffectTest, TakesTheHueAndKeepsEachEffectsAlpha) {
    HeadlessBackend app;
    GameObject* object = app.engine().CreateObject("fountain");
    auto* a = object->AddComponent<ParticleSystem>();
    auto* b = app.engine().CreateObject("jet", object->transform())->AddComponent<ParticleSystem>();
    a->startColor = {0.0f, 0.0f, 1.0f, 0.6f};
    b->startColor = {0.2f, 0.3f, 0.4f, 1.0f};
    auto* fountain = object->AddComponent<FountaineEffect>();

    fountain->ChangeColor({1.0f, 0.0f, 0.0f, 0.2f});  // empty: nothing to change
    EXPECT_EQ(a->startColor, (Color{0.0f, 0.0f, 1.0f, 0.6f}));

    // The effects are listed by hand; until then the fountain leaves even the particle system on
    // its own object alone.
    fountain->effects = {a, b};
    fountain->ChangeColor({1.0f, 0.0f, 0.0f, 0.2f});
    // The alpha of 0.2 in the given colour is dropped: 0.6 stays 0.6 here and 1.0 stays 1.0 below.
    EXPECT_EQ(a->startColor, (Color{1.0f, 0.0f, 0.0f, 0.6f}));
    EXPECT_EQ(b->startColor, (Color{1.0f, 0.0f, 0.0f, 1.0f}));
}

TEST(FountaineEffectTest, FountainsBuiltAfterTheTemplateIsRecolouredTakeItsColour) {
    HeadlessBackend app;
    FountainConfig config;
    config.jets.resize(2);
    config.jets[0].startColor = {1, 1, 1, 0.8f};
    config.jets[1].startColor = {1, 1, 1, 0.4f};
    FountaineEffect* model = CreateFountainTemplate(app.engine(), config);
    ASSERT_NE(model, nullptr);
    EXPECT_FALSE(model->gameObject()->activeSelf());
    // The prefab is made before the recolouring, so the colour must be read from the model when a
    // copy is created, not when the prefab is.
    const Prefab fountain = MakeFountainPrefab(config, model);

    model->ChangeColor({0.0f, 0.5f, 1.0f, 1.0f});
    auto* copy = app.engine().Instantiate<FountaineEffect>(fountain);
    ASSERT_EQ(copy->effects.size(), 2u);
    // Red, green and blue come from the recoloured model, the alphas of 0.8 and 0.4 from each
    // jet's configuration.
    EXPECT_EQ(copy->effects[0]->startColor, (Color{0.0f, 0.5f, 1.0f, 0.8f}));
    EXPECT_EQ(copy->effects[1]->startColor, (Color{0.0f, 0.5f, 1.0f, 0.4f}));
    EXPECT_EQ(copy->gameObject()->layer(), kFieldLayer);
}

TEST(RandomImageColorTest, GivesTheImageABrightColourAtStart) {
    HeadlessBackend app;
    // Many seeds, because a single draw could meet the lower limit by luck.
    for (int seed = 0; seed < 50; ++seed) {
        EngineRandom().InitState(static_cast<uint64_t>(seed));
        GameObject* object = app.engine().CreateObject("image");
        auto* image = object->AddComponent<Image>();
        object->AddComponent<RandomImageColor>();
        app.Step();
        EXPECT_GE(std::max({image->color.r, image->color.g, image->color.b}), 0.7f);
        EXPECT_FLOAT_EQ(image->color.a, 0.9f);
    }
}

TEST(RandomImageColorTest, WithoutAnImageChangesNothing) {
    HeadlessBackend app;
    EngineRandom().InitState(9);
    // A twin with the same seed. If the component drew even one number, the engine's generator
    // would be ahead and the next values would differ.
    Random untouched(9);
    app.engine().CreateObject("plain")->AddComponent<RandomImageColor>();
    app.Step();
    EXPECT_EQ(EngineRandom().NextU32(), untouched.NextU32());  // no draw either
}

TEST(LampTest, GravityFollowsTheAccelerationEveryFrame) {
    HeadlessBackend app;
    // Saved because both values are static and would carry over into later tests. The checks use
    // EXPECT, so a failure still reaches the lines that restore them.
    const Vector2 gravityBefore = Physics2D::gravity();
    const Vector3 accelerationBefore = Input::acceleration();
    app.engine().CreateObject("lamp")->AddComponent<Lamp>();

    app.Step();  // a desktop reports the device upright and still
    EXPECT_EQ(Physics2D::gravity(), Vector2(0.0f, -1.0f));
    Input::SetAcceleration({0.3f, -0.8f, 0.1f});
    app.Step();
    // Only x and y are taken over; the z of 0.1 has no place in 2D gravity.
    EXPECT_EQ(Physics2D::gravity(), Vector2(0.3f, -0.8f));

    Input::SetAcceleration(accelerationBefore);
    Physics2D::SetGravity(gravityBefore);
}

TEST(EffectLifetimeTest, AFireworkRemovesItselfWhenItsLastDotHasDied) {
    HeadlessBackend app;
    FireworkConfig config;
    ParticleConfig burst;
    burst.loop = false;
    burst.duration = 0.5f;
    // No steady emission: the 20 dots of the burst at time 0 are the only ones, so each part ends
    // with their lifetime.
    burst.rateOverTime = 0.0f;
    burst.bursts = {{0.0f, 20}};
    burst.startLifetime = 1.0f;
    config.parts = {burst, burst};
    config.parts[1].startLifetime = 2.0f;
    GameObject* firework = app.engine().Instantiate(MakeFireworkPrefab(config));
    ASSERT_NE(firework, nullptr);

    // At 1.5 s the dots living 1 s are gone and those living 2 s remain.
    app.Advance(1.5f);  // the first part is over, the second still shows
    EXPECT_NE(app.engine().Find("Firework"), nullptr);
    const auto parts = firework->GetComponentsInChildren<ParticleSystem>();
    ASSERT_EQ(parts.size(), 2u);
    EXPECT_EQ(parts[0]->particleCount(), 0u);
    EXPECT_EQ(parts[1]->particleCount(), 20u);
    app.Advance(1.0f);
    // At 2.5 s the longer part has ended as well. The object is looked up by name because the
    // earlier pointers no longer refer to a living object.
    EXPECT_EQ(app.engine().Find("Firework"), nullptr);
}

}  // namespace
}  // namespace aq
