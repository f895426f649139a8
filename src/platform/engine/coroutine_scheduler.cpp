#include "platform/engine/coroutine_scheduler.hpp"

#include <algorithm>
#include <limits>

#include "platform/base/log.hpp"

namespace aq {

namespace {
// Game time is summed from float steps; a wait that lands within this of the frame time is
// treated as reached, so ten steps of 0.1 s end a 1 s wait on the tenth frame.
constexpr double kTimeTolerance = 1e-6;
}  // namespace

void CoroutineScheduler::Start(Component* owner, std::string name, Coroutine routine,
                               uint64_t frame, double time) {
    if (!routine.valid() || routine.done()) {
        return;
    }
    auto entry = std::make_unique<Entry>();
    entry->owner = owner;
    entry->name = std::move(name);
    entry->routine = std::move(routine);
    Entry& ref = *entry;
    entries_.push_back(std::move(entry));
    Run(ref, frame, time);
    if (running_ == 0) {
        Sweep();
    }
}

void CoroutineScheduler::Run(Entry& entry, uint64_t frame, double time) {
    ++running_;
    entry.routine.Resume();
    --running_;
    auto& promise = entry.routine.promise();
    if (promise.error) {
        try {
            std::rethrow_exception(promise.error);
        } catch (const std::exception& e) {
            Log("routine " + entry.name + " failed: " + e.what());
        } catch (...) {
            Log("routine " + entry.name + " failed");
        }
        promise.error = nullptr;
        entry.stopped = true;
        return;
    }
    if (entry.routine.done()) {
        entry.stopped = true;
        return;
    }
    entry.resumeFrame = frame + 1;
    entry.resumeAt = promise.wait == Coroutine::promise_type::Wait::Seconds
                         ? time + static_cast<double>(promise.seconds)
                         : time;
}

std::size_t CoroutineScheduler::Step(uint64_t frame, double time) {
    // Routines started during the walk are appended and not resumed before their next frame.
    const std::size_t count = entries_.size();
    std::size_t resumed = 0;
    for (std::size_t i = 0; i < count && i < entries_.size(); ++i) {
        Entry& e = *entries_[i];
        if (e.stopped || frame < e.resumeFrame || time + kTimeTolerance < e.resumeAt) {
            continue;
        }
        Run(e, frame, time);
        ++resumed;
    }
    if (running_ == 0) {
        Sweep();
    }
    return resumed;
}

void CoroutineScheduler::Stop(const Component* owner, std::string_view name) {
    for (auto& e : entries_) {
        if (e->owner == owner && e->name == name) {
            e->stopped = true;
        }
    }
    if (running_ == 0) {
        Sweep();
    }
}

void CoroutineScheduler::StopAll(const Component* owner) {
    for (auto& e : entries_) {
        if (e->owner == owner) {
            e->stopped = true;
        }
    }
    if (running_ == 0) {
        Sweep();
    }
}

void CoroutineScheduler::Clear() {
    for (auto& e : entries_) {
        e->stopped = true;
    }
    if (running_ == 0) {
        Sweep();
    }
}

double CoroutineScheduler::NextResumeAt() const {
    double next = std::numeric_limits<double>::infinity();
    for (const auto& e : entries_) {
        if (!e->stopped) {
            next = std::min(next, e->resumeAt);
        }
    }
    return next;
}

std::size_t CoroutineScheduler::Count() const {
    return static_cast<std::size_t>(
        std::count_if(entries_.begin(), entries_.end(), [](const auto& e) { return !e->stopped; }));
}

std::size_t CoroutineScheduler::CountOf(const Component* owner) const {
    return static_cast<std::size_t>(
        std::count_if(entries_.begin(), entries_.end(),
                      [owner](const auto& e) { return !e->stopped && e->owner == owner; }));
}

void CoroutineScheduler::Sweep() {
    // Only called while no routine is running, so no frame being executed is destroyed.
    std::erase_if(entries_, [](const auto& e) { return e->stopped; });
}

}  // namespace aq
