#include "platform/base/random.hpp"

#include <atomic>
#include <chrono>
#include <cmath>

namespace aq {
namespace {

uint64_t SplitMix64(uint64_t& state) {
    uint64_t z = (state += 0x9E3779B97F4A7C15ULL);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    return z ^ (z >> 31);
}

constexpr uint32_t Rotl(uint32_t x, int k) {
    return (x << k) | (x >> (32 - k));
}

}  // namespace

void Random::InitState(uint64_t seed) {
    uint64_t sm = seed;
    const uint64_t a = SplitMix64(sm);
    const uint64_t b = SplitMix64(sm);
    s_[0] = static_cast<uint32_t>(a);
    s_[1] = static_cast<uint32_t>(a >> 32);
    s_[2] = static_cast<uint32_t>(b);
    s_[3] = static_cast<uint32_t>(b >> 32);
    if ((s_[0] | s_[1] | s_[2] | s_[3]) == 0) {
        s_[0] = 1;  // xoshiro must never hold the all-zero state
    }
}

namespace {

std::atomic<uint64_t> clockCounter{0};
std::atomic<int> clockPins{0};
std::atomic<uint64_t> pinnedNanoseconds{0};

}  // namespace

Random Random::FromClock() {
    uint64_t ns = pinnedNanoseconds.load(std::memory_order_relaxed);
    if (clockPins.load(std::memory_order_acquire) == 0) {
        const auto now = std::chrono::steady_clock::now().time_since_epoch();
        ns = static_cast<uint64_t>(
            std::chrono::duration_cast<std::chrono::nanoseconds>(now).count());
        // The wall clock too: a browser's steady clock counts from the page's load, coarsely,
        // so two loads could otherwise read the same time at the same point of start-up.
        const auto wall = std::chrono::system_clock::now().time_since_epoch();
        const auto wallNs = static_cast<uint64_t>(
            std::chrono::duration_cast<std::chrono::nanoseconds>(wall).count());
        ns ^= (wallNs << 32) | (wallNs >> 32);
    }
    const uint64_t n = clockCounter.fetch_add(1, std::memory_order_relaxed);
    return Random(ns ^ (n * 0xD1B54A32D192ED03ULL));
}

Random::ClockPin::ClockPin(uint64_t nanoseconds) {
    pinnedNanoseconds.store(nanoseconds, std::memory_order_relaxed);
    clockCounter.store(0, std::memory_order_relaxed);
    clockPins.fetch_add(1, std::memory_order_release);
}

Random::ClockPin::~ClockPin() {
    clockPins.fetch_sub(1, std::memory_order_release);
}

Random Random::FromState(uint32_t s0, uint32_t s1, uint32_t s2, uint32_t s3) {
    Random r;
    r.s_[0] = s0;
    r.s_[1] = s1;
    r.s_[2] = s2;
    r.s_[3] = s3;
    if ((s0 | s1 | s2 | s3) == 0) {
        r.s_[0] = 1;
    }
    return r;
}

uint32_t Random::NextU32() {
    const uint32_t result = Rotl(s_[1] * 5u, 7) * 9u;
    const uint32_t t = s_[1] << 9;
    s_[2] ^= s_[0];
    s_[3] ^= s_[1];
    s_[1] ^= s_[2];
    s_[0] ^= s_[3];
    s_[2] ^= t;
    s_[3] = Rotl(s_[3], 11);
    return result;
}

int32_t Random::Range(int32_t minInclusive, int32_t maxExclusive) {
    if (maxExclusive <= minInclusive) {
        return minInclusive;
    }
    const uint32_t n = static_cast<uint32_t>(static_cast<int64_t>(maxExclusive) - minInclusive);
    uint64_t m = static_cast<uint64_t>(NextU32()) * n;
    uint32_t low = static_cast<uint32_t>(m);
    if (low < n) {
        const uint32_t threshold = (0u - n) % n;
        while (low < threshold) {
            m = static_cast<uint64_t>(NextU32()) * n;
            low = static_cast<uint32_t>(m);
        }
    }
    return static_cast<int32_t>(static_cast<int64_t>(minInclusive) + static_cast<int64_t>(m >> 32));
}

float Random::Value() {
    return static_cast<float>(NextU32() >> 8) * (1.0f / 16777216.0f);
}

float Random::Range(float minInclusive, float maxExclusive) {
    if (!(maxExclusive > minInclusive)) {
        return minInclusive;
    }
    const float v = minInclusive + (maxExclusive - minInclusive) * Value();
    // Rounding can land exactly on the upper bound; keep the interval half-open.
    return v < maxExclusive ? v : minInclusive;
}

Vector2 Random::InsideUnitCircle() {
    for (;;) {
        const float x = Value() * 2.0f - 1.0f;
        const float y = Value() * 2.0f - 1.0f;
        if (x * x + y * y < 1.0f) {
            return {x, y};
        }
    }
}

Vector3 Random::InsideUnitSphere() {
    for (;;) {
        const float x = Value() * 2.0f - 1.0f;
        const float y = Value() * 2.0f - 1.0f;
        const float z = Value() * 2.0f - 1.0f;
        if (x * x + y * y + z * z < 1.0f) {
            return {x, y, z};
        }
    }
}

Color HsvToRgb(float h, float s, float v) {
    h = h - std::floor(h);
    const float scaled = h * 6.0f;
    const int sector = static_cast<int>(scaled) % 6;
    const float f = scaled - std::floor(scaled);
    const float p = v * (1.0f - s);
    const float q = v * (1.0f - s * f);
    const float t = v * (1.0f - s * (1.0f - f));
    switch (sector) {
        case 0:
            return {v, t, p, 1.0f};
        case 1:
            return {q, v, p, 1.0f};
        case 2:
            return {p, v, t, 1.0f};
        case 3:
            return {p, q, v, 1.0f};
        case 4:
            return {t, p, v, 1.0f};
        default:
            return {v, p, q, 1.0f};
    }
}

Color Random::ColorHSV(float hueMin, float hueMax, float saturationMin, float saturationMax,
                       float valueMin, float valueMax, float alphaMin, float alphaMax) {
    const float h = hueMin + (hueMax - hueMin) * Value();
    const float s = saturationMin + (saturationMax - saturationMin) * Value();
    const float v = valueMin + (valueMax - valueMin) * Value();
    const float a = alphaMin + (alphaMax - alphaMin) * Value();
    Color c = HsvToRgb(h, s, v);
    c.a = a;
    return c;
}

int32_t ScriptedRandom::Range(int32_t minInclusive, int32_t maxExclusive) {
    const std::string asked =
        "[" + std::to_string(minInclusive) + ", " + std::to_string(maxExclusive) + ")";
    if (next_ >= draws_.size()) {
        throw ScriptedRandomError("draw " + std::to_string(next_) + " asked for " + asked +
                                  " but the list of " + std::to_string(draws_.size()) +
                                  " draws ran out");
    }
    const int32_t v = draws_[next_];
    const bool inRange =
        maxExclusive <= minInclusive ? v == minInclusive : (v >= minInclusive && v < maxExclusive);
    if (!inRange) {
        throw ScriptedRandomError("draw " + std::to_string(next_) + " is " + std::to_string(v) +
                                  ", outside " + asked);
    }
    ++next_;
    return v;
}

Random& EngineRandom() {
    static Random engine(0);
    return engine;
}

}  // namespace aq
