#pragma once
// Runs the engine's waiting routines: starts them, resumes them when their wait is over, and
// stops them by owner and name. Main thread only.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/coroutine.hpp"

namespace aq {

class Component;

class CoroutineScheduler {
  public:
    // Runs the routine's first step at once; it is kept if it then waits. `owner` may be null
    // for a routine that belongs to no component.
    void Start(Component* owner, std::string name, Coroutine routine, uint64_t frame, double time);
    // Resumes every routine whose wait is over at this frame and time; answers how many.
    std::size_t Step(uint64_t frame, double time);
    void Stop(const Component* owner, std::string_view name);
    void StopAll(const Component* owner);
    void Clear();
    // The earliest game time a waiting routine resumes at (a routine waiting for the next
    // frame resumes at the time it waited); infinity when none waits.
    double NextResumeAt() const;
    // Routines still waiting (stopped or finished ones are not counted).
    std::size_t Count() const;
    std::size_t CountOf(const Component* owner) const;

  private:
    struct Entry {
        Component* owner = nullptr;
        std::string name;
        Coroutine routine;
        uint64_t resumeFrame = 0;
        double resumeAt = 0.0;
        bool stopped = false;
    };
    // Resumes one routine and reads its next wait; false when it has ended.
    void Run(Entry& entry, uint64_t frame, double time);
    void Sweep();

    std::vector<std::unique_ptr<Entry>> entries_;
    int running_ = 0;
};

}  // namespace aq
