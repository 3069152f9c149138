/*
 * Checks when the scheduler calls timers and per-frame updates, and how both behave when callbacks
 * change the schedule while it is running. A bare Scheduler is driven by hand, so time moves only
 * when update() is called with a chosen step. Timers are identified by target and key together,
 * and within a frame the updates run before the timers. Several cases use steps that single
 * precision cannot hold exactly, to show that rounding neither loses nor delays a call.
 */
#include "engine/base/Ref.h"
#include "engine/scheduler/Scheduler.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <thread>
#include <vector>

using namespace engine;

namespace {

constexpr float kFrame = 1.0f / 60.0f;

struct Target : Ref {};

// The targets are members, so they outlive the scheduler, which TearDown() releases before the
// fixture is destroyed.
class SchedulerTest : public testing::Test {
protected:
    void SetUp() override { m_scheduler = new Scheduler(); }
    void TearDown() override { m_scheduler->release(); }
    void frames(int n, float dt = kFrame) {
        for (int i = 0; i < n; ++i) m_scheduler->update(dt);
    }
    Scheduler* m_scheduler = nullptr;
    Target m_a, m_b;
};

TEST_F(SchedulerTest, DelayZeroRunsOnTheNextFrameNeverInsideTheCall) {
    int calls = 0;
    // The numbers after the target are interval, repeat and delay. Repeat counts the calls after
    // the first, so 0 means a single call, after which the key is no longer scheduled.
    m_scheduler->schedule([&](float) { ++calls; }, &m_a, 0, 0, 0, false, "once");
    EXPECT_EQ(calls, 0);
    frames(1);
    EXPECT_EQ(calls, 1);
    frames(3);
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(m_scheduler->isScheduled("once", &m_a));
}

TEST_F(SchedulerTest, CallbackScheduledDuringAFrameWaitsForTheNext) {
    std::vector<int> order;
    m_scheduler->schedule(
        [&](float) {
            order.push_back(1);
            m_scheduler->schedule([&](float) { order.push_back(2); }, &m_b, 0, 0, 0, false, "inner");
            m_scheduler->scheduleUpdate(&m_b, 0, false, [&](float) { order.push_back(3); });
        },
        &m_a, 0, 0, 0, false, "outer");
    frames(1);
    EXPECT_EQ(order, (std::vector<int>{1}));
    frames(1);
    // The update (3) comes before the timer (2) although it was registered second, because updates
    // run ahead of timers.
    EXPECT_EQ(order, (std::vector<int>{1, 3, 2}));
}

TEST_F(SchedulerTest, IntervalRepeatAndDelay) {
    // The callback receives the whole time since its last call, overshoot included: 0.6 rather
    // than the 0.5 delay, then 0.1 carried + 0.2 = 0.3.
    std::vector<float> fired;
    // First after 0.5 s, then every 0.25 s, three times in all.
    m_scheduler->schedule([&](float dt) { fired.push_back(dt); }, &m_a, 0.25f, 2, 0.5f, false, "k");
    frames(2, 0.2f);
    EXPECT_TRUE(fired.empty());
    frames(1, 0.2f); // 0.6: fires, 0.1 carried over
    ASSERT_EQ(fired.size(), 1u);
    EXPECT_NEAR(fired[0], 0.6f, 1e-6f);
    frames(1, 0.2f); // 0.3 since the delay ran out: fires, 0.05 carried over
    ASSERT_EQ(fired.size(), 2u);
    EXPECT_NEAR(fired[1], 0.3f, 1e-6f);
    frames(1, 0.2f); // 0.25 with the carried part
    EXPECT_EQ(fired.size(), 3u);
    frames(10, 0.2f);
    EXPECT_EQ(fired.size(), 3u);
    EXPECT_FALSE(m_scheduler->isScheduled("k", &m_a));
}

// Calls of a timer over a number of frames of dt, from the first frame after scheduling.
int countCalls(Scheduler* scheduler, void* target, float interval, float delay, int frameCount, float dt) {
    int calls = 0;
    scheduler->schedule([&](float) { ++calls; }, target, interval, Scheduler::REPEAT_FOREVER, delay, false, "t");
    for (int i = 0; i < frameCount; ++i) scheduler->update(dt);
    // The callback refers to the local counter, so it must be removed before returning. That also
    // frees the key for the next case.
    scheduler->unschedule("t", target);
    return calls;
}

TEST_F(SchedulerTest, RepeatingTimersKeepTheirRateOverLongRuns) {
    // Expected calls are the total time over the interval: 600 frames at 1/60 s are 10 s, and 10 /
    // 0.04 = 250. Dropping the remainder would fire on every third frame and give only 200. The
    // last row is capped by the frame count instead, as 10 s hold 1000 intervals of 0.01.
    const struct {
        float interval;
        int frameCount;
        float dt;
        int calls;
    } cases[] = {
        {0.04f, 600, kFrame, 250},   // 2.4 frames apart: the remainder is carried, not dropped
        {1.0f, 3600, kFrame, 60},    // a minute of whole seconds
        {0.1f, 3600, kFrame, 600},   // six frames apart
        {1.0f, 3000, 0.02f, 60},     // 1/50 s rounds down in single precision
        {0.01f, 600, kFrame, 600},   // shorter than a frame: once a frame, never more
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("interval " + std::to_string(c.interval) + " dt " + std::to_string(c.dt));
        EXPECT_EQ(countCalls(m_scheduler, &m_a, c.interval, 0.0f, c.frameCount, c.dt), c.calls);
    }
}

TEST_F(SchedulerTest, DelaysEndOnTheFrameThatReachesThem) {
    for (float seconds : {1.0f, 2.0f, 10.0f}) {
        int frameFired = 0, frame = 0;
        m_scheduler->schedule([&](float) { frameFired = frame; }, &m_a, 0, 0, seconds, false, "once");
        // Frames count from 1, so 0 means not fired yet. The limit turns a timer that never fires
        // into a failure instead of an endless loop; the longest delay needs 600 frames.
        while (frame < 1000 && frameFired == 0) {
            ++frame;
            m_scheduler->update(kFrame);
        }
        EXPECT_EQ(frameFired, static_cast<int>(seconds * 60)) << seconds << " s";
    }
}

TEST_F(SchedulerTest, ALongFrameGivesOneCallAndNoBurstAfter) {
    std::vector<int> fireFrames;
    int frame = 0;
    m_scheduler->schedule([&](float) { fireFrames.push_back(frame); }, &m_a, 0.1f, false, "k");
    // The call at frame 3 leaves 0.02, so frame 4 reaches only 0.07 and frame 5 gets to 0.12.
    // Frame 6 is at 0.07 again and stays silent.
    for (float dt : {0.05f, 0.32f, 0.05f, 0.05f, 0.05f, 0.05f}) {
        ++frame;
        m_scheduler->update(dt);
    }
    // 0.37 s at frame 2: one call; of the 0.27 past it only the 0.07 into the running interval is kept
    // (the missed calls are not made up), so the next are due at 0.12 (frame 3) and 0.12 again (frame 5).
    EXPECT_EQ(fireFrames, (std::vector<int>{2, 3, 5}));
}

// The same target and key give one timer, not two: the new callback takes the old one's place
// before either has run.
TEST_F(SchedulerTest, SchedulingAPendingKeyAgainUpdatesIt) {
    int first = 0, second = 0;
    m_scheduler->schedule([&](float) { ++first; }, &m_a, 0, 0, 0, false, "k");
    m_scheduler->schedule([&](float) { ++second; }, &m_a, 0, 0, 0, false, "k");
    EXPECT_EQ(m_scheduler->getTimerCount(), 1u);
    frames(2);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
}

TEST_F(SchedulerTest, CallbackMayRescheduleItselfOnce) {
    int calls = 0;
    std::function<void(float)> again = [&](float) {
        // Reuses the key of the timer that is just finishing, so ending the old run must not take
        // the new one with it. The third call does not reschedule, and the remaining frames stay
        // quiet.
        if (++calls < 3) m_scheduler->schedule(again, &m_a, 0, 0, 0, false, "k");
    };
    m_scheduler->schedule(again, &m_a, 0, 0, 0, false, "k");
    frames(10);
    EXPECT_EQ(calls, 3);
}

// Both timers are due in the first frame. The one scheduled first removes itself and the other, so
// b must be skipped even though the pass over the timers has already begun.
TEST_F(SchedulerTest, UnscheduleFromInsideTheRunningCallbackAndOthers) {
    int a = 0, b = 0;
    m_scheduler->schedule(
        [&](float) {
            ++a;
            m_scheduler->unschedule("a", &m_a);
            m_scheduler->unscheduleAllForTarget(&m_b);
        },
        &m_a, 0, false, "a");
    m_scheduler->schedule([&](float) { ++b; }, &m_b, 0, false, "b");
    frames(3);
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 0);
}

TEST_F(SchedulerTest, TargetDestroyedDuringAFrameIsNeverCalledAgain) {
    struct Owner : Ref {
        explicit Owner(Scheduler* s, int* calls) : m_scheduler(s) {
            s->schedule([calls](float) { ++*calls; }, this, 0, false, "tick");
        }
        // Without this the scheduler would keep a timer for a destroyed target. The callback
        // captures only the counter's pointer, not the owner.
        ~Owner() override { m_scheduler->unscheduleAllForTarget(this); }
        Scheduler* m_scheduler;
    };
    int calls = 0;
    auto* owner = new Owner(m_scheduler, &calls);
    // Runs first (updates before timers) and destroys the owner.
    m_scheduler->scheduleUpdate(&m_a, -1, false, [&](float) {
        // The update runs in all three frames, but the single reference may be released only once.
        if (owner) {
            owner->release();
            owner = nullptr;
        }
    });
    frames(3);
    EXPECT_EQ(calls, 0);
}

TEST_F(SchedulerTest, UpdatesRunInPriorityOrderAndPauseByTarget) {
    std::vector<int> order;
    // A local target, so its update has to be unscheduled before the test ends; the scheduler
    // lives on until TearDown().
    Target c;
    m_scheduler->scheduleUpdate(&m_a, 5, false, [&](float) { order.push_back(5); });
    m_scheduler->scheduleUpdate(&m_b, -3, false, [&](float) { order.push_back(-3); });
    m_scheduler->scheduleUpdate(&c, 0, false, [&](float) { order.push_back(0); });
    frames(1);
    EXPECT_EQ(order, (std::vector<int>{-3, 0, 5}));
    order.clear();
    // Pausing keeps the registration and its priority, so after resuming, m_b runs ahead of the
    // others again.
    m_scheduler->pauseTarget(&m_b);
    frames(1);
    EXPECT_EQ(order, (std::vector<int>{0, 5}));
    m_scheduler->resumeTarget(&m_b);
    m_scheduler->unscheduleUpdate(&c);
    order.clear();
    frames(1);
    EXPECT_EQ(order, (std::vector<int>{-3, 5}));
}

TEST_F(SchedulerTest, HugeRepeatCountAndTimeScale) {
    int calls = 0;
    // The count is two below 2^32 and would turn negative in a signed 32-bit integer. An interval
    // of 0 means one call a frame, hence 100 calls in 100 frames.
    m_scheduler->schedule([&](float) { ++calls; }, &m_a, 0, 4294967294u, 0, false, "k");
    frames(100);
    EXPECT_EQ(calls, 100);
    EXPECT_TRUE(m_scheduler->isScheduled("k", &m_a));

    float seen = 0;
    m_scheduler->schedule([&](float dt) { seen = dt; }, &m_b, 0, false, "dt");
    m_scheduler->setTimeScale(0.5f);
    // The scale applies to the step before callbacks see it: 0.1 * 0.5 = 0.05.
    frames(1, 0.1f);
    EXPECT_FLOAT_EQ(seen, 0.05f);
}

TEST_F(SchedulerTest, FunctionsFromOtherThreadsRunAtTheNextUpdate) {
    int runs = 0;
    std::thread worker([&] { m_scheduler->performFunctionInRenderThread([&] { ++runs; }); });
    // Joining first makes reading runs free of a race and shows that the worker only queued the
    // function; update() runs it.
    worker.join();
    EXPECT_EQ(runs, 0);
    frames(1);
    EXPECT_EQ(runs, 1);
}

} // namespace
