#pragma once
// The engine's pseudo-random generator. It defines every level, so its algorithm is fixed
// forever: xoshiro128** seeded through SplitMix64, integer ranges by Lemire's unbiased
// multiply-shift, floats from the top 24 bits. No std:: distribution is used anywhere here,
// because their output differs between standard libraries.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/base/math.hpp"

namespace aq {

// Integer draws from min inclusive to max exclusive: what the level generator and the
// decoy tiles consume. Implemented by the real generator and by a scripted replay.
class RandomSource {
  public:
    virtual ~RandomSource() = default;
    // An integer in [minInclusive, maxExclusive); answers minInclusive when the range is empty.
    virtual int32_t Range(int32_t minInclusive, int32_t maxExclusive) = 0;
};

class Random final : public RandomSource {
  public:
    explicit Random(uint64_t seed = 0) { InitState(seed); }

    // Reseeds: the same seed always gives the same sequence.
    void InitState(uint64_t seed);
    // Seeds a generator from a nanosecond clock mixed with a process-wide counter, so two
    // generators made in the same instant still differ.
    static Random FromClock();
    // While one lives, FromClock reads a fixed time and counts its generators from zero, so a
    // test's scene (scrambles, biome, colours) repeats exactly run after run. Not for the game.
    class ClockPin {
      public:
        explicit ClockPin(uint64_t nanoseconds);
        ~ClockPin();
        ClockPin(const ClockPin&) = delete;
        ClockPin& operator=(const ClockPin&) = delete;
    };
    // A generator in the given raw state (not all zero); for checking the algorithm itself.
    static Random FromState(uint32_t s0, uint32_t s1, uint32_t s2, uint32_t s3);

    uint32_t NextU32();
    int32_t Range(int32_t minInclusive, int32_t maxExclusive) override;
    // A float in [0, 1) from the top 24 bits of one draw.
    float Value();
    // A float in [min, max) (min when the range is empty or reversed).
    float Range(float minInclusive, float maxExclusive);
    // A point strictly inside the unit circle / sphere, by rejection from the square / cube.
    Vector2 InsideUnitCircle();
    Vector3 InsideUnitSphere();
    // A colour with hue, saturation and value drawn uniformly from the given ranges (in this
    // order, then alpha), each 0..1; hue wraps.
    Color ColorHSV(float hueMin, float hueMax, float saturationMin, float saturationMax,
                   float valueMin, float valueMax, float alphaMin = 1.0f, float alphaMax = 1.0f);

  private:
    uint32_t s_[4] = {};
};

// Converts hue, saturation and value (each 0..1, hue wrapping) to an opaque RGB colour.
Color HsvToRgb(float h, float s, float v);

// Replays a fixed list of integer draws. A draw outside the asked range, or a draw after the
// list ran out, throws ScriptedRandomError: a test or a command line that scripts the
// generator must say exactly what it draws.
class ScriptedRandomError : public std::exception {
  public:
    explicit ScriptedRandomError(std::string message) : message_(std::move(message)) {}
    const char* what() const noexcept override { return message_.c_str(); }

  private:
    std::string message_;
};

class ScriptedRandom final : public RandomSource {
  public:
    explicit ScriptedRandom(std::vector<int32_t> draws) : draws_(std::move(draws)) {}
    int32_t Range(int32_t minInclusive, int32_t maxExclusive) override;
    std::size_t used() const { return next_; }
    std::size_t remaining() const { return draws_.size() - next_; }

  private:
    std::vector<int32_t> draws_;
    std::size_t next_ = 0;
};

}  // namespace aq

namespace aq {
// The engine's one seeded generator: the level controller seeds it with the level number and
// the generator, the decoy tiles and the fireworks draw from it. Main thread only.
Random& EngineRandom();
}  // namespace aq
