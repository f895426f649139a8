#pragma once
// A queue that any thread may fill with work for the main thread. The engine drains it once
// per frame on the main thread, in arrival order. Work enqueued while draining runs at the
// next drain, so one frame's drain always ends.

#include <atomic>
#include <deque>
#include <functional>
#include <mutex>

namespace aq {

class MainThreadDispatcher {
  public:
    using Work = std::function<void()>;

    // The process-wide dispatcher the engine drains.
    static MainThreadDispatcher& Instance();

    // Thread-safe. Calls the wake-up, if set, once the work is queued.
    void Enqueue(Work work);
    // Wakes the main loop when it sleeps waiting for input (a backend sets it while it runs;
    // null for none). Called on the enqueuing thread, so it must be thread-safe.
    void SetWakeUp(void (*wakeUp)()) { wakeUp_.store(wakeUp); }
    // Thread-safe: asks for a frame without queueing work, for another thread that changed
    // state the frames look at. The engine takes the request at its next frame.
    void RequestFrame();
    bool frameRequested() const { return frameRequested_.load(); }
    // Main thread: whether a frame was asked for since the last call, and clears the request.
    bool TakeFrameRequest() { return frameRequested_.exchange(false); }
    // Main thread only: runs everything queued before the call, in arrival order; returns how
    // many ran.
    std::size_t Drain();
    std::size_t Pending() const;
    void Clear();

  private:
    mutable std::mutex mutex_;
    std::deque<Work> queue_;
    std::atomic<void (*)()> wakeUp_{nullptr};
    std::atomic<bool> frameRequested_{false};
};

}  // namespace aq
