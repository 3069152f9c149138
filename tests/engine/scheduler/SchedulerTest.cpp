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
    EXPECT_EQ(order, (std::vector<int>{1, 3, 2}));
}

TEST_F(SchedulerTest, IntervalRepeatAndDelay) {
    std::vector<float> fired;
    // First after 0.5 s, then every 0.25 s, three times in all.
    m_scheduler->schedule([&](float dt) { fired.push_back(dt); }, &m_a, 0.25f, 2, 0.5f, false, "k");
    frames(2, 0.2f);
    EXPECT_TRUE(fired.empty());
    frames(1, 0.2f); // 0.6: fires, 0.1 carried over
    ASSERT_EQ(fired.size(), 1u);
    frames(1, 0.2f); // 0.3 since
    EXPECT_EQ(fired.size(), 2u);
    frames(1, 0.2f);
    EXPECT_EQ(fired.size(), 2u);
    frames(10, 0.2f);
    EXPECT_EQ(fired.size(), 3u);
    EXPECT_FALSE(m_scheduler->isScheduled("k", &m_a));
}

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
        if (++calls < 3) m_scheduler->schedule(again, &m_a, 0, 0, 0, false, "k");
    };
    m_scheduler->schedule(again, &m_a, 0, 0, 0, false, "k");
    frames(10);
    EXPECT_EQ(calls, 3);
}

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
        ~Owner() override { m_scheduler->unscheduleAllForTarget(this); }
        Scheduler* m_scheduler;
    };
    int calls = 0;
    auto* owner = new Owner(m_scheduler, &calls);
    // Runs first (updates before timers) and destroys the owner.
    m_scheduler->scheduleUpdate(&m_a, -1, false, [&](float) {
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
    Target c;
    m_scheduler->scheduleUpdate(&m_a, 5, false, [&](float) { order.push_back(5); });
    m_scheduler->scheduleUpdate(&m_b, -3, false, [&](float) { order.push_back(-3); });
    m_scheduler->scheduleUpdate(&c, 0, false, [&](float) { order.push_back(0); });
    frames(1);
    EXPECT_EQ(order, (std::vector<int>{-3, 0, 5}));
    order.clear();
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
    m_scheduler->schedule([&](float) { ++calls; }, &m_a, 0, 4294967294u, 0, false, "k");
    frames(100);
    EXPECT_EQ(calls, 100);
    EXPECT_TRUE(m_scheduler->isScheduled("k", &m_a));

    float seen = 0;
    m_scheduler->schedule([&](float dt) { seen = dt; }, &m_b, 0, false, "dt");
    m_scheduler->setTimeScale(0.5f);
    frames(1, 0.1f);
    EXPECT_FLOAT_EQ(seen, 0.05f);
}

TEST_F(SchedulerTest, FunctionsFromOtherThreadsRunAtTheNextUpdate) {
    int runs = 0;
    std::thread worker([&] { m_scheduler->performFunctionInRenderThread([&] { ++runs; }); });
    worker.join();
    EXPECT_EQ(runs, 0);
    frames(1);
    EXPECT_EQ(runs, 1);
}

} // namespace
