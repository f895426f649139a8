// The ad stand-in's worker in the browser: the page has one thread, so posted work runs from
// browser timers on it, in due-time order, as the threaded worker would run it.
#include <emscripten.h>

#include <set>

#include "platform/sim/ad_worker.hpp"

namespace aq {
namespace {

// Timers cannot be cancelled; one that fires after its worker is gone finds it missing here.
std::set<const AdWorker*>& LiveWorkers() {
    static std::set<const AdWorker*> live;
    return live;
}

// Takes the first piece of work off the queue and runs it, marked as running meanwhile.
template <typename Queue>
void RunFirst(Queue& queue, bool& running) {
    auto first = queue.begin();
    auto work = std::move(first->second);
    queue.erase(first);
    running = true;
    work();
    running = false;
}

}  // namespace

AdWorker::AdWorker() {
    LiveWorkers().insert(this);
}

AdWorker::~AdWorker() {
    LiveWorkers().erase(this);
    stopping_ = true;
}

void AdWorker::Post(double delaySeconds, Work work) {
    if (!work) {
        return;
    }
    const double delay = delaySeconds > 0.0 ? delaySeconds : 0.0;
    const auto due = Clock::now() + std::chrono::duration_cast<Clock::duration>(
                                        std::chrono::duration<double>(delay));
    queue_.emplace(Key{due, nextSequence_++}, std::move(work));
    emscripten_async_call(
        [](void* self) {
            auto* worker = static_cast<AdWorker*>(self);
            if (LiveWorkers().count(worker) != 0) {
                worker->Run();
            }
        },
        this, static_cast<int>(delay * 1000.0));
}

void AdWorker::WaitIdle() {
    // Nothing can wait in the page; run what is queued now, due or not, as a test expects.
    while (!queue_.empty() && !stopping_) {
        RunFirst(queue_, running_);
    }
}

std::size_t AdWorker::Pending() const {
    return queue_.size() + (running_ ? 1 : 0);
}

// Runs every piece of work that is due; later timers pick up the rest.
void AdWorker::Run() {
    while (!stopping_ && !queue_.empty() && !running_ &&
           queue_.begin()->first.first <= Clock::now()) {
        RunFirst(queue_, running_);
    }
}

}  // namespace aq
