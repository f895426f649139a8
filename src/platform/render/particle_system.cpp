/*
 * Runs a particle effect: a cycle clock decides when dots are spawned, and live dots age, move and
 * die. Update passes the frame time to Simulate, which moves old dots, emits new ones, then ends
 * the effect if nothing is left. emitting_ says whether the clock still spawns dots, while
 * playing_ stays true until the last dot is gone. The drawing Emit only reads this state and
 * describes the dots in one command.
 */
#include "platform/render/particle_system.hpp"

#include <algorithm>
#include <atomic>
#include <cmath>

#include "platform/engine/camera.hpp"
#include "platform/engine/draw_builder.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/game_object.hpp"

namespace aq {

namespace {
// Effects are seeded from a counter, so a run of the same scene looks the same every time.
uint64_t NextEffectSeed() {
    static std::atomic<uint64_t> counter{0x5eed0000u};
    // The atomic increment gives effects made on different threads different seeds; relaxed order
    // is enough because no other data depends on it.
    return counter.fetch_add(1, std::memory_order_relaxed);
}
constexpr float kGravity = 9.81f;
constexpr float kDegToRad = 0.017453292519943295f;
}  // namespace

ParticleSystem::ParticleSystem() : random_(NextEffectSeed()) {}

void ParticleSystem::Awake() {
    if (playOnAwake) {
        Play();
    }
}

void ParticleSystem::Play() {
    // An effect still marked playing, even one that has stopped emitting, keeps its cycle time,
    // carry and burst index. Only an idle one starts from zero.
    if (!playing_) {
        cycleTime_ = 0.0f;
        emitCarry_ = 0.0f;
        nextBurst_ = 0;
    }
    playing_ = true;
    emitting_ = true;
}

void ParticleSystem::Stop() {
    // playing_ stays set until Simulate finds no dots left, so the stop action waits for them as
    // well.
    emitting_ = false;
}

void ParticleSystem::Clear() {
    particles_.clear();
}

void ParticleSystem::Spawn() {
    // At the limit the dot is dropped, not postponed.
    if (static_cast<int>(particles_.size()) >= maxParticles) {
        return;
    }
    const Transform* t = transform();
    const Vector3 up = t->localToWorld().MultiplyVector({0.0f, 1.0f, 0.0f});
    const float len = up.Magnitude();
    // Dividing by the length keeps the object's scale out of the dot's speed. A zero length falls
    // back to world up instead of dividing by zero.
    const Vector3 dir = len > 0.0f ? up / len : Vector3{0.0f, 1.0f, 0.0f};
    const float spread = random_.Range(-coneAngle, coneAngle) * kDegToRad;
    const float c = std::cos(spread);
    const float s = std::sin(spread);
    // Turns dir by spread in the XY plane: up (0, 1) turned by 25 degrees gives about (-0.42,
    // 0.91).
    const Vector3 d{c * dir.x - s * dir.y, s * dir.x + c * dir.y, 0.0f};
    Particle p;
    p.position = t->position();
    p.velocity = d * startSpeed;
    p.lifetime = startLifetime > 0.0f ? startLifetime : 0.0f;
    p.size = startSize;
    p.color = startColor;
    particles_.push_back(p);
}

void ParticleSystem::Emit(int count) {
    for (int i = 0; i < count; ++i) {
        Spawn();
    }
}

void ParticleSystem::Simulate(float dt) {
    // Age and move the live dots.
    const float pull = -kGravity * gravityModifier * dt;
    // Old dots go first, so one spawned later in this call keeps age 0 and its starting position
    // until the next call.
    for (Particle& p : particles_) {
        p.age += dt;
        p.velocity.y += pull;
        p.position = p.position + p.velocity * dt;
    }
    std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });

    if (playing_ && emitting_) {
        const float before = cycleTime_;
        cycleTime_ += dt;
        const float cycleEnd = duration > 0.0f ? duration : 0.0f;
        // Only time inside the cycle counts: with a duration of 5, going from 4.9 to 5.1 yields
        // 0.1 s, or about one dot at a rate of 10.
        const float inCycle = std::min(cycleTime_, cycleEnd) - std::min(before, cycleEnd);
        emitCarry_ += rateOverTime * std::max(inCycle, 0.0f);
        const int whole = static_cast<int>(emitCarry_);
        // The fraction is kept for later frames. A rate of 10 at 60 frames a second adds about
        // 0.167 a frame, so a dot appears about every sixth frame.
        emitCarry_ -= static_cast<float>(whole);
        Emit(whole);
        // The index only moves forward, so bursts must be sorted by time; an early one listed
        // after a late one waits for it. Bursts timed past the cycle's end are skipped without
        // emitting.
        while (nextBurst_ < bursts.size() && bursts[nextBurst_].time <= cycleTime_) {
            if (bursts[nextBurst_].time <= cycleEnd) {
                Emit(bursts[nextBurst_].count);
            }
            ++nextBurst_;
        }
        if (cycleTime_ >= cycleEnd) {
            // The overshoot carries into the next cycle, so 5.1 becomes 0.1. A zero duration
            // cannot loop: its bursts at time 0 fire once and emission ends.
            if (loop && cycleEnd > 0.0f) {
                cycleTime_ -= cycleEnd;
                nextBurst_ = 0;
            } else {
                emitting_ = false;
            }
        }
    }
    if (playing_ && !emitting_ && particles_.empty()) {
        // Cleared before the stop action, so the action runs once for each time the effect ends.
        playing_ = false;
        switch (stopAction) {
            case StopAction::None:
                break;
            case StopAction::Disable:
                gameObject()->SetActive(false);
                break;
            case StopAction::Destroy:
                engine().Destroy(gameObject());
                break;
        }
    }
}

void ParticleSystem::Update(float dt) {
    Simulate(dt);
    // A playing effect may emit its next dot at any frame, even while none is alive.
    if (playing_) {
        engine().RequestFrame();
    }
}

void ParticleSystem::Emit(DrawBuilder& out, const Camera& /*camera*/) const {
    if (particles_.empty()) {
        return;
    }
    DrawCommand& c = out.Next();
    c.kind = DrawKind::Particles;
    c.sortingOrder = sortingOrder;
    c.object = gameObject();
    c.picture = dotSprite.name;
    c.color = startColor;
    const ScreenProjection& proj = out.projection;
    const float ppu = proj.pixelsPerUnit.y;
    c.particles.reserve(particles_.size());
    // The early return guarantees at least one dot, whose centre replaces these extreme seeds. The
    // box spans dot centres, not their edges.
    Vector2 lo{1e30f, 1e30f}, hi{-1e30f, -1e30f};
    for (const Particle& p : particles_) {
        ParticleDot dot;
        dot.center = proj.ToScreen(p.position);
        dot.size = p.size * ppu;
        dot.color = p.color;
        if (fadeOut && p.lifetime > 0.0f) {
            // Alpha falls in a straight line with age: a dot of alpha 0.8 halfway through its life
            // is drawn at 0.4.
            dot.color.a *= std::clamp(1.0f - p.age / p.lifetime, 0.0f, 1.0f);
        }
        lo = {std::min(lo.x, dot.center.x), std::min(lo.y, dot.center.y)};
        hi = {std::max(hi.x, dot.center.x), std::max(hi.y, dot.center.y)};
        c.particles.push_back(dot);
    }
    c.center = (lo + hi) * 0.5f;
    c.size = hi - lo;
    c.corners = {lo, Vector2{hi.x, lo.y}, hi, Vector2{lo.x, hi.y}};
}

}  // namespace aq
