#pragma once
// A particle effect: round dots emitted from the object's origin along its local up axis
// within a cone, moving in world space under gravity and fading out over their lifetime.
// The engine describes the live dots (one draw command per effect); the backend draws them.
//
// Dots use the effect's own generator, never the engine's seeded one, so effects cannot
// shift the draws that define a level.

#include <cstdint>
#include <vector>

#include "platform/base/math.hpp"
#include "platform/base/random.hpp"
#include "platform/engine/renderer.hpp"
#include "platform/draw/sprite.hpp"

namespace aq {

class ParticleSystem : public Renderer {
  public:
    enum class StopAction { None, Disable, Destroy };

    struct Burst {
        float time = 0.0f;  // seconds into the cycle
        int count = 0;
    };

    struct Particle {
        Vector3 position{};  // world
        Vector3 velocity{};  // world units per second
        float age = 0.0f;
        float lifetime = 1.0f;
        float size = 0.1f;
        Color color{};
    };

    ParticleSystem();

    // What each new dot starts with. `startColor` keeps its alpha: recolouring an effect
    // usually keeps the alpha and changes the hue.
    Color startColor;
    float startLifetime = 1.0f;
    float startSpeed = 5.0f;
    float startSize = 0.1f;  // world units
    // Multiplies a downward pull of 9.81 world units per second squared.
    float gravityModifier = 0.0f;
    // Half-angle of the emission cone around the local up axis, in degrees.
    float coneAngle = 25.0f;
    // Dots fade to transparent over their life.
    bool fadeOut = true;

    // One cycle lasts `duration` seconds; a looping effect starts the next at once.
    float duration = 5.0f;
    bool loop = true;
    bool playOnAwake = true;
    float rateOverTime = 10.0f;  // dots per second
    std::vector<Burst> bursts;
    int maxParticles = 1000;
    // What happens when a non-looping effect has ended and its last dot has died.
    StopAction stopAction = StopAction::None;
    // The picture drawn for each dot; empty for a plain round dot.
    Sprite dotSprite;

    void Play();
    // Stops emitting; live dots finish their life.
    void Stop();
    // Removes every live dot.
    void Clear();
    bool isPlaying() const { return playing_; }
    bool isEmitting() const { return emitting_; }
    std::size_t particleCount() const { return particles_.size(); }
    const std::vector<Particle>& particles() const { return particles_; }
    // Emits `count` dots now.
    void Emit(int count);
    // Advances the effect by dt seconds (the engine calls it every frame).
    void Simulate(float dt);

    void Emit(DrawBuilder& out, const Camera& camera) const override;

  protected:
    void Awake() override;
    void Update(float dt) override;

  private:
    void Spawn();

    std::vector<Particle> particles_;
    Random random_;
    float cycleTime_ = 0.0f;
    float emitCarry_ = 0.0f;
    std::size_t nextBurst_ = 0;
    bool playing_ = false;
    bool emitting_ = false;
};

}  // namespace aq
