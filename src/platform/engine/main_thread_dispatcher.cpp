#include "platform/engine/main_thread_dispatcher.hpp"

#include <exception>
#include <string>

#include "platform/base/log.hpp"

namespace aq {

MainThreadDispatcher& MainThreadDispatcher::Instance() {
    static MainThreadDispatcher dispatcher;
    return dispatcher;
}

void MainThreadDispatcher::Enqueue(Work work) {
    if (!work) {
        return;
    }
    {
        std::lock_guard<std::mutex> lock(mutex_);
        queue_.push_back(std::move(work));
    }
    if (void (*wake)() = wakeUp_.load()) {
        wake();
    }
}

void MainThreadDispatcher::RequestFrame() {
    frameRequested_.store(true);
    if (void (*wake)() = wakeUp_.load()) {
        wake();
    }
}

std::size_t MainThreadDispatcher::Drain() {
    std::deque<Work> batch;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        batch.swap(queue_);
    }
    // Run outside the lock: work may enqueue more (it runs next frame). One failing item must
    // not drop the rest of the batch, which may carry an ad reward.
    for (Work& w : batch) {
        try {
            w();
        } catch (const std::exception& e) {
            Log(std::string("main-thread work failed: ") + e.what());
        } catch (...) {
            Log("main-thread work failed");
        }
    }
    return batch.size();
}

std::size_t MainThreadDispatcher::Pending() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return queue_.size();
}

void MainThreadDispatcher::Clear() {
    std::lock_guard<std::mutex> lock(mutex_);
    queue_.clear();
}

}  // namespace aq
