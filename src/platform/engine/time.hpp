#pragma once
// The game clock as the last frame left it: seconds since the start, the last step, frames.
// Set by Engine::Tick; read anywhere on the main thread.

#include <cstdint>

namespace aq {

class Time {
  public:
    static float deltaTime() { return deltaTime_; }
    static double time() { return time_; }
    static uint64_t frameCount() { return frameCount_; }

    static void Set(float deltaTime, double time, uint64_t frameCount) {
        deltaTime_ = deltaTime;
        time_ = time;
        frameCount_ = frameCount;
    }

  private:
    static inline float deltaTime_ = 0.0f;
    static inline double time_ = 0.0;
    static inline uint64_t frameCount_ = 0;
};

}  // namespace aq
