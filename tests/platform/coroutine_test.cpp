/*
 * Checks on which frame a component's coroutines resume and what ends them. A Waiter starts its
 * routines on itself, Engine::Tick advances time and resumes them, and the tests read the step
 * counts and frame numbers the routines leave behind. The engine's routine list shows which ones
 * are still held after a return, a stop, a destroyed owner or an exception.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "platform/engine/component.hpp"
#include "platform/engine/coroutine.hpp"
#include "platform/engine/engine.hpp"
#include "platform/base/log.hpp"

namespace aq {
namespace {

class Waiter : public Component {
  public:
    std::vector<uint64_t> resumedAt;  // frame numbers
    int steps = 0;

    Coroutine WaitOnce(float seconds) {
        ++steps;
        co_await WaitSeconds{seconds};
        resumedAt.push_back(engine().frameCount());
    }
    // The count goes up before each suspension, so starting the routine gives 1 and every resume
    // adds 1.
    Coroutine EveryFrame() {
        while (true) {
            ++steps;
            co_await NextFrame{};
        }
    }
    Coroutine Throws() {
        // Waiting first makes the exception surface inside Tick and not inside StartCoroutine.
        co_await NextFrame{};
        throw std::runtime_error("broken");
    }
};

struct TimedCase {
    float dt;
    float wait;
    uint64_t frame;  // the frame that resumes the routine started before frame 1
};

TEST(CoroutineTest, TimedWaitResumesOnTheFirstFrameThatReachesIt) {
    // With steps of 0.25 the times are 0.25, 0.5 and 0.75, so a wait of 0.6 ends on frame 3. Steps
    // of 0.1 and 1/60 are not exact in binary, and the sum's rounding must not cost an extra
    // frame. A wait of zero still lasts until frame 1.
    const TimedCase cases[] = {
        {0.1f, 1.0f, 10},         {0.25f, 0.6f, 3}, {1.0f / 60.0f, 1.0f, 60},
        {1.0f / 60.0f, 0.4f, 24}, {0.1f, 0.0f, 1},  {0.3f, 0.3f, 1},
    };
    for (const TimedCase& c : cases) {
        Engine engine;
        auto* w = engine.CreateObject("w")->AddComponent<Waiter>();
        w->StartCoroutine(w->WaitOnce(c.wait));
        EXPECT_EQ(w->steps, 1) << "the first step runs inside StartCoroutine";
        // The limit of 200 frames turns a routine that never resumes into a failed assertion
        // instead of an endless loop.
        for (int i = 0; i < 200 && w->resumedAt.empty(); ++i) {
            engine.Tick(c.dt);
        }
        ASSERT_EQ(w->resumedAt.size(), 1u);
        EXPECT_EQ(w->resumedAt[0], c.frame) << "dt " << c.dt << " wait " << c.wait;
        EXPECT_EQ(engine.routines().Count(), 0u);
    }
}

TEST(CoroutineTest, WaitStartedMidFrameCountsFromThatFrame) {
    Engine engine;
    auto* w = engine.CreateObject("w")->AddComponent<Waiter>();
    for (int i = 0; i < 5; ++i) {
        engine.Tick(0.1f);
    }
    w->StartCoroutine(w->WaitOnce(0.3f));  // at time 0.5
    for (int i = 0; i < 5; ++i) {
        engine.Tick(0.1f);
    }
    // Started after frame 5, three frames of 0.1 make up the 0.3, hence frame 8.
    EXPECT_EQ(w->resumedAt, (std::vector<uint64_t>{8}));
}

TEST(CoroutineTest, NextFrameResumesOncePerFrame) {
    Engine engine;
    auto* w = engine.CreateObject("w")->AddComponent<Waiter>();
    w->StartCoroutine("loop", w->EveryFrame());
    engine.Tick(0.1f);
    engine.Tick(0.1f);
    // One step at the start and one for each of the two ticks.
    EXPECT_EQ(w->steps, 3);
    w->StopCoroutine("loop");
    engine.Tick(0.1f);
    EXPECT_EQ(w->steps, 3);
}

TEST(CoroutineTest, StopCoroutineByNameLeavesTheOthers) {
    Engine engine;
    auto* w = engine.CreateObject("w")->AddComponent<Waiter>();
    w->StartCoroutine("a", w->EveryFrame());
    w->StartCoroutine("b", w->WaitOnce(0.2f));
    w->StopCoroutine("a");
    // Stopping removes the routine immediately; no Tick is needed.
    EXPECT_EQ(engine.routines().CountOf(w), 1u);
    w->StopAllCoroutines();
    EXPECT_EQ(engine.routines().CountOf(w), 0u);
}

TEST(CoroutineTest, HidingOrDestroyingTheObjectStopsItsRoutines) {
    Engine engine;
    GameObject* o = engine.CreateObject("w");
    auto* w = o->AddComponent<Waiter>();
    w->StartCoroutine(w->EveryFrame());
    o->SetActive(false);
    engine.Tick(0.1f);
    o->SetActive(true);
    engine.Tick(0.1f);
    EXPECT_EQ(w->steps, 1) << "a hidden object's routine is stopped, not paused";

    w->StartCoroutine(w->WaitOnce(0.1f));
    engine.Destroy(o);
    // Destroy drops the routine at once, before the Tick after which the object list is checked.
    EXPECT_EQ(engine.routines().Count(), 0u);
    engine.Tick(0.1f);
    EXPECT_TRUE(engine.Objects().empty());
}

TEST(CoroutineTest, RoutineOnAHiddenObjectIsNotStarted) {
    RecordingLogSink log;
    Engine engine;
    GameObject* o = engine.CreateObject("hidden");
    auto* w = o->AddComponent<Waiter>();
    o->SetActive(false);
    w->StartCoroutine("x", w->EveryFrame());
    // Calling EveryFrame() only creates the routine. Its body waits for StartCoroutine, which here
    // logs one line and runs nothing.
    EXPECT_EQ(w->steps, 0);
    EXPECT_EQ(log.lines().size(), 1u);
}

TEST(CoroutineTest, AnExceptionEndsTheRoutineAndIsLogged) {
    RecordingLogSink log;
    Engine engine;
    auto* w = engine.CreateObject("w")->AddComponent<Waiter>();
    w->StartCoroutine("Throws", w->Throws());
    engine.Tick(0.1f);
    // The exception does not leave Tick; the failed routine is dropped and the log line carries
    // its name.
    EXPECT_EQ(engine.routines().Count(), 0u);
    EXPECT_TRUE(log.Contains("routine Throws failed: broken"));
}

}  // namespace
}  // namespace aq
