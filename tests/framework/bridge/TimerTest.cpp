/*
 * Steps frames to check when delayed calls run and that each runs once. The calls sit on the
 * director's scheduler with one shared timer object as their target, so it is their keys, built
 * from a running counter, that keep them apart.
 */
#include "MVFramework/utils/KXUtilsTimer.h"
#include "MVFramework/utils/KXUtils.h"
#include "MVFramework/utils/KXUtilsState.h"

#include "engine/scheduler/Scheduler.h"
#include "tests/support/EngineFixture.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

class KXUtilsTimerTest : public testing_support::EngineFixture {};

TEST_F(KXUtilsTimerTest, TheTimerObjectIsMadeOnceAndKept) {
    KXUtilsTimer* timer = KXUtils::getUtilsTimer();
    ASSERT_NE(timer, nullptr);
    KXUtils::delayExecute(0.0f, [](float) {});
    step(3);
    EXPECT_EQ(KXUtils::getUtilsTimer(), timer);
    EXPECT_EQ(kxUtilsState().m_utilsTimer, timer);
    EXPECT_GE(timer->getReferenceCount(), 1u);
}

TEST_F(KXUtilsTimerTest, ZeroDelaysRunOnTheNextFrameUnderTheirOwnKeys) {
    KXUtilsTimer* timer = KXUtils::getUtilsTimer();
    std::vector<int> ran;
    // The counter is static and may already have been raised by earlier tests, so the keys are
    // worked out relative to it. If it stands at 4, the two calls below get the keys built from 5
    // and 6.
    const int count = KXUtilsTimer::s_utilsTimerCount;
    timer->execute(0.0f, [&](float) { ran.push_back(1); });
    timer->execute(0.0f, [&](float) { ran.push_back(2); });
    EXPECT_TRUE(ran.empty());
    auto* scheduler = director()->getScheduler();
    EXPECT_TRUE(scheduler->isScheduled(KXUtils::stringAddInt("_utilsTimer", count + 1, 1), timer));
    EXPECT_TRUE(scheduler->isScheduled(KXUtils::stringAddInt("_utilsTimer", count + 2, 1), timer));

    step();
    EXPECT_EQ(ran, (std::vector<int>{1, 2}));
    step();
    EXPECT_EQ(ran.size(), 2u);
    EXPECT_FALSE(scheduler->isScheduled(KXUtils::stringAddInt("_utilsTimer", count + 1, 1), timer));
}

TEST_F(KXUtilsTimerTest, ACallScheduledWhileRunningWaitsForTheNextFrame) {
    int outer = 0, inner = 0;
    KXUtils::delayExecute(0.0f, [&](float) {
        ++outer;
        KXUtils::delayExecute(0.0f, [&](float) { ++inner; });
    });
    step();
    EXPECT_EQ(outer, 1);
    EXPECT_EQ(inner, 0);
    step();
    EXPECT_EQ(inner, 1);
}

TEST_F(KXUtilsTimerTest, ADelayCountsSchedulerTimeAndWaitsWhileTheLoopIsStopped) {
    int ran = 0;
    KXUtils::delayExecute(0.1f, [&](float) { ++ran; });
    step(3);
    director()->stopAnimation();
    // These sixty frames add nothing to the delay, which stays at the 3/60 s counted before the
    // stop.
    step(60);
    EXPECT_EQ(ran, 0);
    director()->startAnimation();
    step(); // the first frame after a restart has a delta of 0
    EXPECT_EQ(ran, 0);
    step(2); // 5/60 s run so far
    EXPECT_EQ(ran, 0);
    // Now 7/60 s, about 0.117 s, have run, which is past the 0.1 s delay.
    step(2);
    EXPECT_EQ(ran, 1);
    step(10);
    EXPECT_EQ(ran, 1);
}

} // namespace
