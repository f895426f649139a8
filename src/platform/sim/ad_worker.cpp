#include "platform/sim/ad_worker.hpp"

#include <cassert>

#include "platform/engine/main_thread_dispatcher.hpp"

namespace aq {

AdWorker::AdWorker() : thread_([this] { Run(); }) {}

AdWorker::~AdWorker() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    thread_.join();
}

void AdWorker::Post(double delaySeconds, Work work) {
    if (!work) {
        return;
    }
    const auto delay = std::chrono::duration_cast<Clock::duration>(
        std::chrono::duration<double>(delaySeconds > 0.0 ? delaySeconds : 0.0));
    {
        std::lock_guard<std::mutex> lock(mutex_);
        queue_.emplace(Key{Clock::now() + delay, nextSequence_++}, std::move(work));
    }
    wake_.notify_all();
}

void AdWorker::WaitIdle() {
    assert(!IsWorkerThread());
    std::unique_lock<std::mutex> lock(mutex_);
    idle_.wait(lock, [this] { return stopping_ || (queue_.empty() && !running_); });
}

std::size_t AdWorker::Pending() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return queue_.size() + (running_ ? 1 : 0);
}

void AdWorker::Run() {
    std::unique_lock<std::mutex> lock(mutex_);
    while (!stopping_) {
        if (queue_.empty()) {
            idle_.notify_all();
            wake_.wait(lock);
            continue;
        }
        auto first = queue_.begin();
        if (first->first.first > Clock::now()) {
            wake_.wait_until(lock, first->first.first);
            continue;
        }
        Work work = std::move(first->second);
        queue_.erase(first);
        running_ = true;
        lock.unlock();
        work();
        work = nullptr;  // its captures are released outside the lock
        // The work may have changed what the game's frames look at (a form shown, an ad
        // loaded), so a sleeping main loop takes the next frame.
        MainThreadDispatcher::Instance().RequestFrame();
        lock.lock();
        running_ = false;
    }
    idle_.notify_all();
}

}  // namespace aq
