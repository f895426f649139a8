#pragma once
// Runs the engine's tweens once per frame (see tween.hpp for what a tween does).

#include <cstdint>
#include <vector>

#include "platform/engine/tween.hpp"

namespace aq {

class TweenRunner {
  public:
    enum class Kind { Move, Rotate };

    TweenHandle Start(Kind kind, GameObject* target, TweenArgs args);
    // Advances every tween by the frame's dt, those started during this frame before the step
    // included; answers how many ended.
    std::size_t Step(float dt);
    // Seconds until a tween moves anything: 0 while one runs, the shortest delay left while
    // all wait out their delays, infinity when there are none.
    double SecondsUntilMoving() const;
    // Time passing without frames: tweens waiting out their delays count it, up to the end
    // of the delay, so the first frame after starts them as a frame of its own dt would.
    void Idle(double seconds);
    void Cancel(const GameObject* target);
    void Cancel(TweenHandle handle);
    bool IsRunning(TweenHandle handle) const;
    std::size_t CountOn(const GameObject* target) const;
    std::size_t Count() const;
    void Clear();

  private:
    struct Entry {
        TweenHandle handle = 0;
        Kind kind = Kind::Move;
        GameObject* target = nullptr;
        TweenArgs args;
        double elapsed = 0.0;
        bool begun = false;
        bool done = false;
        Vector3 from;
        Vector3 to;
    };
    void Apply(Entry& e, float progress);
    void Begin(Entry& e);

    std::vector<Entry> entries_;
    TweenHandle next_ = 1;
    int stepping_ = 0;
};

}  // namespace aq
