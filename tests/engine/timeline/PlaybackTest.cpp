/*
 * Checks how an action's clock drives its timelines, from binding them to tagged nodes to looping,
 * events, cloning and nested actions. Many tests use ramp, whose x equals the current frame, so
 * x() tells where playback stands. A test runs an action on a node, starts it by range name or
 * frame number, then steps the fixture's clock; the first step after a start counts no time, hence
 * the counts written as 1 + n. A finished action leaves the manager, so later checks read nodes
 * and counters instead.
 */
#include "TimelineFixture.h"

#include "engine/timeline/EventFrame.h"
#include "engine/timeline/InnerActionFrame.h"
#include "engine/timeline/PositionFrame.h"
#include "tests/support/LogCapture.h"

#include <string>
#include <vector>

using namespace engine;
using timeline_test::at;
using timeline_test::makeAction;
using timeline_test::makeTimeline;

namespace {

PositionFrame* positionAt(int index, float x) {
    PositionFrame* f = at(PositionFrame::create(), index);
    f->setPosition(Vec2(x, 0));
    return f;
}

EventFrame* eventAt(int index, const std::string& name) {
    EventFrame* f = at(EventFrame::create(), index);
    f->setEvent(name);
    return f;
}

// x of the first node runs 0 -> 60 over frames 0..60 (x equals the frame number), with ranges
// "a" 0..20 and "b" 30..40.
ActionTimeline* ramp(int tag = 1) {
    ActionTimeline* a = makeAction(60, {makeTimeline(tag, {positionAt(0, 0), positionAt(60, 60)})});
    a->addAnimationInfo({"a", 0, 20});
    a->addAnimationInfo({"b", 30, 40});
    return a;
}

class PlaybackTest : public timeline_test::TimelineFixture {
protected:
    float x() const { return m_first->getPositionX(); }
};

TEST_F(PlaybackTest, BindsEachTimelineToTheLastNodeVisitedWithItsTag) {
    Node* deep = tagged(m_second, 1); // visited after m_first: it takes tag 1
    ActionTimeline* a = ramp();
    a->addTimeline(makeTimeline(2, {positionAt(0, 5)}));
    a->addTimeline(makeTimeline(9, {positionAt(0, 7)}));
    m_root->setUserData(reinterpret_cast<void*>(9)); // the target itself counts
    m_root->runAction(a);
    a->gotoFrameAndPause(30);
    EXPECT_EQ(deep->getPositionX(), 30);
    EXPECT_EQ(m_first->getPositionX(), 0);
    EXPECT_EQ(m_second->getPositionX(), 5);
    EXPECT_EQ(m_root->getPositionX(), 7);
    EXPECT_EQ(a->getTarget(), m_root);
}

TEST_F(PlaybackTest, AWalkStoppedAtANodeBindsTheNodeButNothingBelowIt) {
    struct StopAtSecond : ActionTimeline {
        const Node* stop = nullptr;
        // Decides whether the children of node are visited; node itself is bound by its tag either
        // way.
        bool shouldWalkInto(const Node* node) const override { return node != stop; }
    };
    Node* below = tagged(m_second, 1);
    // create() would return a plain ActionTimeline, so the subclass has to be built, initialised
    // and autoreleased by hand.
    auto* a = new StopAtSecond();
    a->init();
    a->autorelease();
    // Set before runAction so the walk already sees it. Left null, the walk would go on to the
    // tag-1 node below, which would then take tag 1 from m_first.
    a->stop = m_second;
    a->setDuration(10);
    a->addTimeline(makeTimeline(1, {positionAt(0, 3)}));
    a->addTimeline(makeTimeline(2, {positionAt(0, 4)}));
    m_root->runAction(a);
    a->gotoFrameAndPause(0);
    EXPECT_EQ(m_first->getPositionX(), 3); // not taken over by the tag-1 node below m_second
    EXPECT_EQ(m_second->getPositionX(), 4);
    EXPECT_EQ(below->getPositionX(), 0);
}

TEST_F(PlaybackTest, ALoopBoundToItsOwnTargetDoesNotKeepTheTargetAlive) {
    struct Counted : Node {
        int* gone = nullptr;
        ~Counted() override { ++*gone; }
    };
    int gone = 0;
    auto* target = new Counted();
    target->init();
    target->gone = &gone;
    target->setUserData(reinterpret_cast<void*>(1));
    Node* child = tagged(target, 2);
    // Keeps the child alive past the target's end; matched by the release on the last line.
    child->retain();
    m_scene->addChild(target);
    // Drops the reference from new, leaving the scene as the node's owner. Removing it from the
    // scene must then destroy it, unless the action or a timeline holds it too.
    target->release();
    ActionTimeline* a = makeAction(10, {makeTimeline(1, {positionAt(0, 3)}), makeTimeline(2, {positionAt(0, 4)})});
    target->runAction(a);
    a->gotoFrameAndPlay(0, true);
    step(3);
    EXPECT_EQ(child->getPositionX(), 4);
    m_scene->removeChild(target, false); // no clean-up: the loop is still on it
    EXPECT_EQ(gone, 1);
    child->release();
}

TEST_F(PlaybackTest, NamedRangePlaysOnceCallsTheLastFrameCallbackAndIsRemoved) {
    ActionTimeline* a = ramp();
    int ends = 0;
    a->setLastFrameCallFunc([&] { ++ends; });
    m_root->runAction(a);
    ASSERT_TRUE(a->play("b", false));
    EXPECT_EQ(x(), 30); // shown at once
    step(1);
    EXPECT_EQ(x(), 30); // the first frame counts no time
    step(9);
    EXPECT_EQ(x(), 39);
    EXPECT_EQ(ends, 0);
    EXPECT_FALSE(a->isDone());
    step(1);
    EXPECT_EQ(x(), 40);
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(m_root->getNumberOfRunningActions(), 0u); // done, so the manager dropped it
    step(5);
    EXPECT_EQ(x(), 40);
    EXPECT_EQ(ends, 1);
}

TEST_F(PlaybackTest, AMissingRangePlaysNothing) {
    testing_support::LogCapture log;
    ActionTimeline* a = ramp();
    m_root->runAction(a);
    EXPECT_FALSE(a->play("nothing", true));
    EXPECT_FALSE(a->isPlaying());
    EXPECT_EQ(a->getAnimationInfo("nothing"), nullptr);
    EXPECT_NE(a->getAnimationInfo("a"), nullptr);
    EXPECT_TRUE(log.contains("nothing"));
}

TEST_F(PlaybackTest, ALoopWrapsToItsStartAndIsNeverDone) {
    ActionTimeline* a = ramp();
    std::vector<float> atEnds;
    a->setLastFrameCallFunc([&] { atEnds.push_back(x()); });
    m_root->runAction(a);
    a->play("b", true);
    step(1 + 10); // reaches 40: the end is entered, then the loop starts again at 30
    // The callback sees x at 40 while the step ends at 30: the end frame is applied before the
    // wrap, both in the same step.
    EXPECT_EQ(atEnds, std::vector<float>{40});
    EXPECT_EQ(x(), 30);
    step(3);
    EXPECT_EQ(x(), 33);
    step(7 + 10);
    EXPECT_EQ(atEnds.size(), 3u);
    EXPECT_EQ(x(), 30);
    EXPECT_FALSE(a->isDone());
    EXPECT_EQ(m_root->getNumberOfRunningActions(), 1u);
    // A long frame keeps the time past the end: 13 frames from 30 land on 33.
    step(1, 13.0f / 60.0f);
    // 30 + 13 = 43 is 3 past the end, and 3 frames from the start is 33; the end callback still
    // runs for this pass.
    EXPECT_EQ(x(), 33);
    EXPECT_EQ(atEnds.size(), 4u);
}

TEST_F(PlaybackTest, GotoFrameAndPauseHoldsTheFrameUntilResumed) {
    ActionTimeline* a = ramp();
    run(a);
    step(1 + 5);
    a->gotoFrameAndPause(12);
    EXPECT_EQ(x(), 12);
    EXPECT_EQ(a->getCurrentFrame(), 12);
    step(10);
    EXPECT_EQ(x(), 12);
    EXPECT_FALSE(a->isDone()); // paused before its end
    EXPECT_EQ(m_root->getNumberOfRunningActions(), 1u);
    // Resuming counts time from the first step, with no idle frame as after a start: 3 steps take
    // 12 to 15.
    a->resume();
    step(3);
    EXPECT_EQ(x(), 15);
    a->pause();
    step(3);
    EXPECT_EQ(x(), 15);
}

TEST_F(PlaybackTest, SpeedScalesTheFrameRate) {
    struct Case {
        float speed;
        int steps;
        float x;
    };
    // x is the whole frame reached, speed times steps rounded down: 11 steps at 0.5 make 5.5 and
    // show 5, not a value between frames.
    for (const Case& c : {Case{2.0f, 10, 20}, Case{0.5f, 10, 5}, Case{0.5f, 11, 5}, Case{1.5f, 4, 6}}) {
        SCOPED_TRACE(c.speed);
        ActionTimeline* a = ramp();
        a->setTimeSpeed(c.speed);
        run(a);
        step(1 + c.steps);
        EXPECT_EQ(x(), c.x);
        m_root->stopAllActions();
    }
    // At speed 2 the whole 60 frames take 30 steps.
    ActionTimeline* a = ramp();
    a->setTimeSpeed(2);
    run(a);
    step(1 + 29);
    EXPECT_FALSE(a->isDone());
    step(1);
    EXPECT_EQ(x(), 60);
    EXPECT_EQ(m_root->getNumberOfRunningActions(), 0u);
}

TEST_F(PlaybackTest, FrameEventsFireInOrderWhenReachedOrPassed) {
    ActionTimeline* a = makeAction(20, {makeTimeline(1, {eventAt(0, "zero"), eventAt(3, "three"), eventAt(5, "five")}),
                                        makeTimeline(2, {eventAt(4, "four")})});
    std::vector<std::string> seen;
    a->setFrameEventCallFunc([&](EventFrame* f) { seen.push_back(f->getEvent()); });
    run(a, true);
    // Starting the play already enters frame 0, so its event fires before any step and not again
    // on the first one.
    EXPECT_EQ(seen, std::vector<std::string>{"zero"});
    step(1 + 3);
    EXPECT_EQ(seen, (std::vector<std::string>{"zero", "three"}));
    step(1, 2.0f / 60.0f); // 3 -> 5 passes four and five
    // Passed keys fire timeline by timeline, not by frame across timelines: five comes from the
    // first timeline and so precedes four from the second.
    EXPECT_EQ(seen, (std::vector<std::string>{"zero", "three", "five", "four"}));
    seen.clear();
    // A jump fires only the key it lands on.
    a->gotoFrameAndPause(4);
    EXPECT_EQ(seen, std::vector<std::string>{"four"});
    a->gotoFrameAndPause(9);
    EXPECT_EQ(seen, std::vector<std::string>{"four"});
    // Each loop enters frame 0 again.
    seen.clear();
    a->gotoFrameAndPlay(6, 20, true);
    // 14 counted frames reach 20 and wrap to 6, the start of this range; no key lies there and
    // frame 0 is not entered.
    step(1 + 14);
    EXPECT_EQ(seen, std::vector<std::string>{});
    step(1);
    EXPECT_EQ(seen, std::vector<std::string>{});
    a->gotoFrameAndPlay(0, 6, true);
    step(1 + 6);
    // Here frames are stepped one at a time, so four comes before five. The last zero is the wrap
    // from 6 back to 0.
    EXPECT_EQ(seen, (std::vector<std::string>{"zero", "three", "four", "five", "zero"}));
}

TEST_F(PlaybackTest, CallbacksMayChainOrStopThePlay) {
    ActionTimeline* a = ramp();
    std::vector<std::string> log;
    a->setLastFrameCallFunc([&] {
        log.push_back("end at " + std::to_string(a->getCurrentFrame()));
        // The entry just logged makes the size 1 at the first end. Without this condition "b"
        // would start again at its own end and the action would never finish.
        if (log.size() == 1) a->play("b", false);
    });
    run(a);
    a->play("a", false);
    step(1 + 20);
    EXPECT_EQ(x(), 30); // chained straight into "b"
    step(1 + 10);
    EXPECT_EQ(log, (std::vector<std::string>{"end at 20", "end at 40"}));
    EXPECT_EQ(m_root->getNumberOfRunningActions(), 0u);

    // An event that stops every action of the node it runs on.
    ActionTimeline* b = makeAction(10, {makeTimeline(1, {positionAt(0, 0), eventAt(2, "stop"), positionAt(10, 10)})});
    // The action is removed from inside its own step here; the steps after it show that the
    // manager carries on.
    b->setFrameEventCallFunc([&](EventFrame*) { m_root->stopAllActions(); });
    run(b);
    step(1 + 2);
    EXPECT_EQ(m_root->getNumberOfRunningActions(), 0u);
    step(3);
}

TEST_F(PlaybackTest, AClonePlaysIndependentlyOfItsOriginal) {
    ActionTimeline* original = ramp();
    original->setTimeSpeed(2);
    int originalEnds = 0;
    original->setLastFrameCallFunc([&] { ++originalEnds; });
    ActionTimeline* copy = original->clone();
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->getDuration(), 60);
    EXPECT_EQ(copy->getTimeSpeed(), 2);
    ASSERT_NE(copy->getAnimationInfo("b"), nullptr);
    EXPECT_EQ(copy->getAnimationInfo("b")->endIndex, 40);
    ASSERT_EQ(copy->getTimelines().size(), 1u);
    EXPECT_NE(copy->getTimelines()[0], original->getTimelines()[0]);
    EXPECT_NE(copy->getTimelines()[0]->getFrames()[0], original->getTimelines()[0]->getFrames()[0]);

    // The copy on its own tree, the original on the fixture's.
    Node* otherRoot = Node::create();
    m_scene->addChild(otherRoot);
    Node* other = tagged(otherRoot, 1);
    m_root->runAction(original);
    otherRoot->runAction(copy);
    original->play("a", false);
    copy->play("b", true);
    // Changing the original's keys leaves the copy's alone: the original's x becomes twice its frame.
    static_cast<PositionFrame*>(original->getTimelines()[0]->getFrames()[1])->setPosition(Vec2(120, 0));
    // At speed 2 the 4 counted steps cover 8 frames: the original goes from 0 to 8, where x is 16,
    // and the copy from 30 to 38.
    step(1 + 4);
    EXPECT_EQ(x(), 16);                   // frame 8
    EXPECT_EQ(other->getPositionX(), 38); // frame 38
    step(1);
    EXPECT_EQ(x(), 20);
    EXPECT_EQ(other->getPositionX(), 30); // 40 is the loop's end: back to 30
    // Five steps are 10 frames: the original goes from 10 to 20 and ends, while the copy makes a
    // full pass from 30 to 40 and wraps.
    step(5);
    EXPECT_EQ(x(), 40); // frame 20, the end of "a"
    EXPECT_EQ(originalEnds, 1); // the copy has no callback of its own
    EXPECT_EQ(m_root->getNumberOfRunningActions(), 0u);
    EXPECT_EQ(other->getPositionX(), 30); // wrapped again at 40
    EXPECT_FALSE(copy->isDone());
    EXPECT_EQ(otherRoot->getNumberOfRunningActions(), 1u);
}

TEST_F(PlaybackTest, AnInnerActionFrameStartsTheNestedTimelineCutToTheOuterLength) {
    // The nested node runs its own timeline, paused, under tag 77.
    Node* nested = tagged(m_root, 3);
    Node* nestedChild = tagged(nested, 1);
    ActionTimeline* inner = makeAction(40, {makeTimeline(1, {positionAt(0, 0), positionAt(40, 40)})});
    inner->addAnimationInfo({"r", 0, 30});
    // The inner action frame picks this action on nested by its tag, so the value must match
    // setInnerActionTag below.
    inner->setTag(77);
    nested->runAction(inner);
    inner->gotoFrameAndPause(0);

    struct Case {
        const char* name;
        InnerActionFrame::InnerActionType_e type;
        const char* range;
        int frame;
        int start, end;
        bool playing, loop;
    };
    // The outer action has 60 frames. Entering at 50 leaves 10, so "r" (0 to 30) ends at 10;
    // entering at 10 leaves 50, more than the 40 the whole timeline needs. A single frame leaves
    // range and loop flag as the reset below set them.
    const std::vector<Case> cases = {
        {"range cut to the 10 frames left", InnerActionFrame::NO_LOOP_ACTION_e, "r", 50, 0, 10, true, false},
        {"whole timeline, looping, not cut", InnerActionFrame::LOOP_ACTION_e, InnerActionFrame::ALL_ANIMATION, 10, 0, 40, true, true},
        {"single frame", InnerActionFrame::SINGLE_FRAME_e, "r", 10, 0, 40, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Puts back range 0 to 40 and looping before a case, then pauses. Otherwise the first
        // case's end of 10 would carry over, and a play left running would hide one that failed to
        // start.
        inner->gotoFrameAndPlay(0, 40, true);
        inner->gotoFrameAndPause(0);
        InnerActionFrame* f = at(InnerActionFrame::create(), c.frame);
        f->setInnerActionType(c.type);
        f->setEnterWithName(true);
        f->setAnimationName(c.range);
        f->setSingleFrameIndex(25);
        f->setInnerActionTag(77);
        ActionTimeline* outer = makeAction(60, {makeTimeline(3, {f})});
        run(outer);
        step(1 + c.frame);
        EXPECT_EQ(inner->isPlaying(), c.playing);
        EXPECT_EQ(inner->getStartFrame(), c.start);
        EXPECT_EQ(inner->getEndFrame(), c.end);
        EXPECT_EQ(inner->isLooping(), c.loop);
        if (!c.playing) {
            EXPECT_EQ(nestedChild->getPositionX(), 25);
        }
        // Stops the outer action alone; inner runs on nested, so it stays for the next case.
        m_root->stopAllActions();
    }

    // Stepping over the frame does not enter it.
    inner->gotoFrameAndPause(0);
    InnerActionFrame* skipped = at(InnerActionFrame::create(), 5);
    skipped->setInnerActionType(InnerActionFrame::NO_LOOP_ACTION_e);
    skipped->setInnerActionTag(77);
    skipped->setStartFrameIndex(2);
    skipped->setEndFrameIndex(8);
    run(makeAction(60, {makeTimeline(3, {skipped})}));
    step(1);
    // One step of 6 frames goes from 0 to 6 and passes the key at 5. Events fire when passed; this
    // kind of key does not.
    step(1, 6.0f / 60.0f);
    EXPECT_FALSE(inner->isPlaying());
}

} // namespace
