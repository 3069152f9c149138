/*
 * Pins down when actions advance, by stepping frames of chosen length and checking positions, call
 * counts and logged notes after them. The rules under test are that runAction updates nothing,
 * that the first step passes no time, and that instants run in the step that reaches them.
 * Sequences, spawns, repeats, speed changes and reversed time are then checked against the same
 * arithmetic: after frame k, (k - 1) * dt seconds have passed. Most frame lengths are binary
 * fractions such as 0.25, so positions can be compared exactly.
 */
#include "ActionFixture.h"

using namespace engine;
using actions_test::ActionFixture;
using Notes = std::vector<std::string>;

using ActionTiming = ActionFixture;

TEST_F(ActionTiming, FirstStepCountsNoTimeAndTheLastReachesTheEnd) {
    m_node->runAction(MoveBy::create(1.0f, Vec2(100, 0)));
    EXPECT_EQ(m_node->getPositionX(), 0.0f); // nothing inside runAction
    const float expected[] = {0, 25, 50, 75, 100};
    for (float x : expected) {
        // Checked before each frame, the last included: the action stays registered until the step
        // that brings it to its end.
        ASSERT_EQ(m_node->getNumberOfRunningActions(), 1u);
        frames(1, 0.25f);
        EXPECT_EQ(m_node->getPositionX(), x);
    }
    EXPECT_EQ(m_node->getNumberOfRunningActions(), 0u);
}

TEST_F(ActionTiming, ZeroLengthActionsFinishOnTheNextStepNeverInsideRunAction) {
    int calls = 0;
    m_node->runAction(CallFunc::create([&] { ++calls; }));
    m_node->runAction(MoveTo::create(0.0f, Vec2(7, 8)));
    // A sequence of zero total length still runs its callback, in the same step as its empty
    // delay.
    m_node->runAction(Sequence::create(DelayTime::create(0.0f), CallFunc::create([&] { ++calls; })));
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(m_node->getPosition(), Vec2(0, 0));
    frames(1, 1.0f / 60);
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(m_node->getPosition(), Vec2(7, 8));
    EXPECT_EQ(m_node->getNumberOfRunningActions(), 0u);
    // Further frames must not run the finished callbacks again.
    frames(3, 1.0f / 60);
    EXPECT_EQ(calls, 2);
}

TEST_F(ActionTiming, InstantsAtSequenceSeamsRunOnceInTheStepThatReachesThem) {
    // Frame numbers follow from the time passed. At 0.3 s a frame, frame 3 stands at 0.6 s and
    // passes the seam at 0.5 s, and frame 5 stands at 1.2 s and passes the end at 1.0 s.
    struct Case {
        float dt;
        std::vector<std::pair<int, std::string>> expected; // frame, note
    };
    const Case cases[] = {
        {0.25f, {{1, "A"}, {3, "B"}, {5, "C"}}},
        // A frame longer than a phase runs everything it passes, in order.
        {1.0f, {{1, "A"}, {2, "B"}, {2, "C"}}},
        {0.3f, {{1, "A"}, {3, "B"}, {5, "C"}}},
    };
    for (const Case& c : cases) {
        std::vector<std::pair<int, std::string>> seen;
        int frame = 0;
        // The frame counter is captured by reference, so a note carries the frame in which it
        // runs, not the one in which the action was built.
        auto mark = [&](const char* s) { return CallFunc::create([&seen, &frame, s] { seen.emplace_back(frame, s); }); };
        m_node->runAction(Sequence::create(mark("A"), DelayTime::create(0.5f), mark("B"), DelayTime::create(0.5f),
                                           mark("C")));
        // Advances the outer variable that the callbacks read. Eight frames outlast the sequence
        // at each tested frame length, so the node is idle before the next case.
        for (frame = 1; frame <= 8; ++frame) frames(1, c.dt);
        EXPECT_EQ(seen, c.expected) << "dt " << c.dt;
    }
}

TEST_F(ActionTiming, NestedSequencesAndSpawnsKeepTheirShares) {
    Node* other = Node::create();
    m_scene->addChild(other);
    m_node->runAction(Spawn::create(MoveBy::create(1.0f, Vec2(100, 0)), RotateBy::create(0.5f, 90.0f), note("spawned"),
                                    TargetedAction::create(other, MoveTo::create(0.5f, Vec2(0, 40)))));
    m_node->runAction(Sequence::create(Sequence::create(DelayTime::create(0.25f), note("inner")),
                                       Sequence::create(DelayTime::create(0.25f), note("outer"))));
    // A spawn lasts as long as its longest part.
    EXPECT_EQ(Spawn::create(DelayTime::create(2.0f), DelayTime::create(0.5f))->getDuration(), 2.0f);
    frames(1, 0.25f);
    // No time has passed yet, so only the instant without a delay before it has run.
    EXPECT_EQ(m_log, (Notes{"spawned"}));
    // These two frames bring the time to 0.5 s: half of the move, all of the rotation and of the
    // other node's move, and both quarter-second delays of the nested sequences.
    frames(2, 0.25f);
    EXPECT_EQ(m_node->getPositionX(), 50.0f);
    EXPECT_EQ(m_node->getRotation(), 90.0f);
    EXPECT_EQ(other->getPositionY(), 40.0f);
    EXPECT_EQ(m_log, (Notes{"spawned", "inner", "outer"}));
    frames(2, 0.25f);
    EXPECT_EQ(m_node->getPositionX(), 100.0f);
    EXPECT_EQ(m_node->getRotation(), 90.0f);
    EXPECT_EQ(m_node->getNumberOfRunningActions(), 0u);
}

TEST_F(ActionTiming, RepeatRestartsAtEachSeamAndRunsInstantsThatManyTimes) {
    int calls = 0;
    m_node->runAction(Repeat::create(Sequence::create(MoveBy::create(0.5f, Vec2(10, 0)), CallFunc::create([&] { ++calls; })), 3));
    frames(1, 0.25f);
    // Position and call count after each quarter second. The count rises in the frame that
    // completes a round, for example 10 with 1 call at 0.5 s, and the next round moves on from
    // there.
    const std::pair<float, int> expected[] = {{5, 0}, {10, 1}, {15, 1}, {20, 2}, {25, 2}, {30, 3}};
    for (auto [x, n] : expected) {
        frames(1, 0.25f);
        EXPECT_EQ(m_node->getPositionX(), x);
        EXPECT_EQ(calls, n);
    }
    EXPECT_EQ(m_node->getNumberOfRunningActions(), 0u);

    int instant = 0;
    // An instant has no length, so all three rounds fall into a single step.
    m_node->runAction(Repeat::create(CallFunc::create([&] { ++instant; }), 3));
    frames(1, 0.25f);
    EXPECT_EQ(instant, 3);
}

TEST_F(ActionTiming, RepeatForeverCarriesTheOvershootIntoTheNextRound) {
    int calls = 0;
    m_node->runAction(RepeatForever::create(Sequence::create(DelayTime::create(0.5f), CallFunc::create([&] { ++calls; }))));
    // 0.375 s frames: after frame k, 0.375 (k - 1) seconds have passed.
    for (int k = 1; k <= 17; ++k) {
        frames(1, 0.375f);
        // The cast drops the unfinished round: at frame 5, 1.5 s / 0.5 s gives 3 calls. If the
        // 0.25 s left over at frame 3 were lost, only 2 would have run by then.
        EXPECT_EQ(calls, static_cast<int>(0.375 * (k - 1) / 0.5)) << "frame " << k;
    }
    EXPECT_EQ(m_node->getNumberOfRunningActions(), 1u);
}

TEST_F(ActionTiming, SpeedScalesTimeAndMayChangeWhileRunning) {
    auto* speed = Speed::create(MoveBy::create(1.0f, Vec2(100, 0)), 2.0f);
    m_node->runAction(speed);
    // The first frame passes no time and the second counts double: 0.25 * 2 = 0.5 of the move.
    frames(2, 0.25f);
    EXPECT_EQ(m_node->getPositionX(), 50.0f);
    speed->setSpeed(0.5f);
    // At half speed a 0.25 s frame adds 0.125, so x goes from 50 to 62.5. Three more frames add
    // the remaining 37.5.
    frames(1, 0.25f);
    EXPECT_EQ(m_node->getPositionX(), 62.5f);
    frames(3, 0.25f);
    EXPECT_EQ(m_node->getPositionX(), 100.0f);
    EXPECT_EQ(m_node->getNumberOfRunningActions(), 0u);
}

TEST_F(ActionTiming, ReverseTimeRunsFromTheEndAndKeepsInstantsSingle) {
    m_node->runAction(ReverseTime::create(MoveBy::create(1.0f, Vec2(100, 0))));
    m_node->runAction(ReverseTime::create(Sequence::create(note("first"), DelayTime::create(1.0f), note("last"))));
    frames(1, 0.25f);
    EXPECT_EQ(m_node->getPositionX(), 100.0f);
    // The first step stands at the far end, past both instants, so both run at once and in forward
    // order.
    EXPECT_EQ(m_log, (Notes{"first", "last"}));
    frames(2, 0.25f);
    EXPECT_EQ(m_node->getPositionX(), 50.0f);
    frames(2, 0.25f);
    EXPECT_EQ(m_node->getPositionX(), 0.0f);
    // Back over the seam the first part starts again.
    EXPECT_EQ(m_log, (Notes{"first", "last", "first"}));
    EXPECT_EQ(m_node->getNumberOfRunningActions(), 0u);
}

// The count is the largest 32-bit value, so adding one to it in 32 bits would wrap to zero. The
// same repeat runs bare and inside a sequence, where a wrapped count or length would let the
// following callback run early.
TEST_F(ActionTiming, HugeRepeatCountsAndWaitsKeepCounting) {
    int calls = 0;
    auto* repeat = Repeat::create(Sequence::create(DelayTime::create(0.5f), CallFunc::create([&] { ++calls; })), 4294967295u);
    EXPECT_EQ(repeat->getTimes(), 4294967295ull);
    // The exact length is 2147483647.5 s. A float would round it to 2147483648, half a second off
    // and far outside the tolerance.
    EXPECT_NEAR(repeat->getDurationExact(), 0.5 * 4294967295.0, 1e-3);
    int wrapped = 0;
    bool after = false;
    m_node->runAction(repeat);
    m_node->runAction(Sequence::create(
        Repeat::create(Sequence::create(DelayTime::create(0.5f), CallFunc::create([&] { ++wrapped; })), 4294967295u),
        CallFunc::create([&] { after = true; })));
    bool waited = false;
    m_node->runAction(Sequence::create(DelayTime::create(4294967294.0f), CallFunc::create([&] { waited = true; })));
    // 301 frames pass 150 s, which is 300 rounds of half a second.
    frames(301, 0.5f);
    EXPECT_EQ(calls, 300);
    EXPECT_EQ(wrapped, 300);
    EXPECT_EQ(repeat->getCompletedIterations(), 300u);
    EXPECT_FALSE(after);
    EXPECT_EQ(m_node->getNumberOfRunningActions(), 3u);
    // The long wait alone, over frames of a million seconds.
    m_node->stopAllActions();
    m_node->runAction(Sequence::create(DelayTime::create(4294967294.0f), CallFunc::create([&] { waited = true; })));
    // 4000 frames pass 3.999e9 s, still short of the wait of about 4.295e9 s. The next 400 bring
    // the time to 4.399e9 s, beyond it.
    frames(4000, 1.0e6f);
    EXPECT_FALSE(waited);
    frames(400, 1.0e6f);
    EXPECT_TRUE(waited);
}
