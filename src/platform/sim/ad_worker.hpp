#pragma once
// The thread on which the local ad service and consent manager answer. Work is posted with a
// delay and runs on the worker in due-time order (posts with the same due time keep their
// order). Tests post with delay 0 and call WaitIdle() to know every answer has arrived.

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <thread>
#include <utility>

namespace aq {

class AdWorker {
  public:
    using Work = std::function<void()>;

    AdWorker();
    AdWorker(const AdWorker&) = delete;
    AdWorker& operator=(const AdWorker&) = delete;
    // Stops the thread; work not yet due is dropped.
    ~AdWorker();

    // Thread-safe. Negative delays count as 0.
    void Post(double delaySeconds, Work work);
    // Blocks until nothing is queued and nothing runs, including work that queued more work.
    // Must not be called from the worker itself.
    void WaitIdle();
    std::size_t Pending() const;
    bool IsWorkerThread() const { return std::this_thread::get_id() == thread_.get_id(); }

  private:
    using Clock = std::chrono::steady_clock;
    using Key = std::pair<Clock::time_point, uint64_t>;

    void Run();

    mutable std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable idle_;
    std::map<Key, Work> queue_;
    uint64_t nextSequence_ = 0;
    bool running_ = false;
    bool stopping_ = false;
    std::thread thread_;
};

}  // namespace aq
