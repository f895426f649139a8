#pragma once
// Runs the engine's tweens once per frame (see tween.hpp for what a tween does).

#include <cstdint>
#include <vector>

#include "platform/engine/tween.hpp"

namespace aq {

class TweenRunner {
  public:
    enum class Kind { Move, Rotate };

    TweenHandle Start(Kind kind, GameObject* target, TweenArgs args, uint64_t frame);
    void Step(float dt, uint64_t frame);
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
        uint64_t startFrame = 0;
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
