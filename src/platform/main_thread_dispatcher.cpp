/*
 * Lets code on any thread hand callables to one thread that runs them. Enqueue appends under the
 * mutex and drops empty callables, so Drain can call each entry unchecked. Drain runs them in
 * arrival order on the calling thread.
 */
#include "platform/main_thread_dispatcher.hpp"

namespace aq {

MainThreadDispatcher& MainThreadDispatcher::Instance() {
    static MainThreadDispatcher dispatcher;
    return dispatcher;
}

void MainThreadDispatcher::Enqueue(Work work) {
    if (!work) {
        return;
    }
    std::lock_guard<std::mutex> lock(mutex_);
    queue_.push_back(std::move(work));
}

std::size_t MainThreadDispatcher::Drain() {
    std::deque<Work> batch;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // The swap leaves queue_ empty and keeps the lock short, however long the work takes.
        batch.swap(queue_);
    }
    // Run outside the lock: work may enqueue more (it runs next frame).
    for (Work& w : batch) {
        w();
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
