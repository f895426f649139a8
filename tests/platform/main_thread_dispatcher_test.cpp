/*
 * Checks that `MainThreadDispatcher` takes work from any thread and runs it on the thread that
 * calls `Drain`, oldest first. One drain handles the items already waiting, and those added
 * meanwhile stay for the next. An item that throws is logged and the batch goes on.
 */
#include "platform/engine/main_thread_dispatcher.hpp"

#include "platform/base/log.hpp"

#include <gtest/gtest.h>

#include <stdexcept>
#include <thread>
#include <vector>

namespace aq {
namespace {

TEST(MainThreadDispatcherTest, RunsInArrivalOrderAndDefersWorkQueuedWhileDraining) {
    MainThreadDispatcher d;
    std::vector<int> order;
    d.Enqueue([&] { order.push_back(1); });
    d.Enqueue([&] {
        order.push_back(2);
        d.Enqueue([&] { order.push_back(3); });
    });
    EXPECT_EQ(d.Drain(), 2u);
    EXPECT_EQ(order, (std::vector<int>{1, 2}));
    EXPECT_EQ(d.Pending(), 1u);
    d.Drain();
    EXPECT_EQ(order, (std::vector<int>{1, 2, 3}));
}

TEST(MainThreadDispatcherTest, AFailingItemDoesNotDropTheRestOfTheBatch) {
    MainThreadDispatcher d;
    // Created before the drain so that it is in place when the failure is logged.
    RecordingLogSink log;
    std::vector<int> order;
    d.Enqueue([&] { order.push_back(1); });
    d.Enqueue([] { throw std::runtime_error("boom"); });
    d.Enqueue([&] { order.push_back(3); });
    // The item that threw is counted too, so the result tells how many items were taken and not
    // how many succeeded.
    EXPECT_EQ(d.Drain(), 3u);
    EXPECT_EQ(order, (std::vector<int>{1, 3}));
    EXPECT_TRUE(log.Contains("main-thread work failed: boom"));
}

// Eight producers at once; every item arrives once and each producer's items keep their order.
TEST(MainThreadDispatcherTest, EightThreadsFeedingAtOnce) {
    MainThreadDispatcher d;
    constexpr int kThreads = 8;
    constexpr int kPerThread = 2000;
    // The outer vector gets its full size before the threads start and is never resized. The inner
    // ones grow only inside `Drain`, on this thread, so they need no lock.
    std::vector<std::vector<int>> seen(kThreads);
    std::vector<std::thread> producers;
    for (int t = 0; t < kThreads; ++t) {
        producers.emplace_back([&d, &seen, t] {
            for (int i = 0; i < kPerThread; ++i) {
                d.Enqueue([&seen, t, i] { seen[t].push_back(i); });
            }
        });
    }
    std::size_t ran = 0;
    // Draining overlaps with the producers on purpose. The loop ends once all 8 * 2000 = 16000
    // items have run, so a lost item would keep it from ending.
    while (ran < static_cast<std::size_t>(kThreads * kPerThread)) {
        ran += d.Drain();
        std::this_thread::yield();
    }
    for (auto& p : producers) {
        p.join();
    }
    for (int t = 0; t < kThreads; ++t) {
        ASSERT_EQ(seen[t].size(), static_cast<std::size_t>(kPerThread));
        for (int i = 0; i < kPerThread; ++i) {
            ASSERT_EQ(seen[t][i], i);
        }
    }
}

}  // namespace
}  // namespace aq
