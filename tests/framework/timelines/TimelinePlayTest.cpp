/*
 * Exercises KXTimelinePlayer with small timelines built from text: durations, named ranges, loops,
 * pausing, separate targets, trimmed frames and relative positions. Load binds a stored timeline
 * to the layout and leaves it at frame 0; each successful play then runs a copy, found again
 * through PLAY_TAG. The moving nodes go one unit per frame, so a node's x tells which frame is
 * showing. As the first step of a play counts no time, a range that starts at s shows frame s + n
 * - 1 after n steps, until its end.
 */
#include "tests/framework/timelines/TimelinesFixture.h"

using namespace timelines_test;

namespace {
const std::string RANGES = R"({"Name":"in","StartIndex":0,"EndIndex":30},{"Name":"out","StartIndex":30,"EndIndex":60})";
// The first node's x equals the frame number and the second's is 100 more, so at frame 45 they
// stand at 45 and 145.
const std::string TWO_NODES = moveX(1, 0, 60, 60) + "," + moveX(2, 100, 60, 160);
} // namespace

// With a duration of 0 load reports false, and each way of playing returns null without calling
// the callback, so callers must be ready for a null copy.
TEST_F(TimelinesFixture, NoTimelineBelowOneFramePlaysNothing) {
    EXPECT_FALSE(load(sceneText(0, TWO_NODES, RANGES)));
    int calls = 0;
    auto count = [&](KXActionTimeline*) { ++calls; };
    EXPECT_EQ(m_player.playAllAnimation(true, false, nullptr, count), nullptr);
    EXPECT_EQ(m_player.playAnimation("in", true, false, nullptr, count), nullptr);
    EXPECT_EQ(m_player.playAnimationRelative(m_first, "in", true, false, count), nullptr);
    EXPECT_EQ(calls, 0);
    EXPECT_FLOAT_EQ(m_player.getAnimationDuration(""), 0.0f);
}

TEST_F(TimelinesFixture, DurationsOfWholeTimelineAndRanges) {
    // At 60 frames a second and speed 2, 120 frames last 120 / (60 * 2) = 1 second, and "mid" with
    // its 60 frames lasts half a second. A null name counts as the empty one, the whole timeline;
    // an unknown name gives 0.
    ASSERT_TRUE(load(sceneText(120, TWO_NODES, RANGES + R"(,{"Name":"mid","StartIndex":30,"EndIndex":90})", 2.0f)));
    EXPECT_FLOAT_EQ(m_player.getAnimationDuration(""), 1.0f);
    EXPECT_FLOAT_EQ(m_player.getAnimationDuration(nullptr), 1.0f);
    EXPECT_FLOAT_EQ(m_player.getAnimationDuration("mid"), 0.5f);
    EXPECT_FLOAT_EQ(m_player.getAnimationDuration("none"), 0.0f);
}

TEST_F(TimelinesFixture, StoredTimelineIsBoundAndPausedAtFrameZero) {
    ASSERT_TRUE(load(sceneText(60, TWO_NODES)));
    // No step has run yet: loading alone puts the nodes on their first keys. The stored timeline
    // is not running as an action, which is why the layout counts none.
    EXPECT_FLOAT_EQ(m_first->getPositionX(), 0.0f);
    EXPECT_FLOAT_EQ(m_second->getPositionX(), 100.0f);
    EXPECT_FALSE(m_player.getActionTimeline()->isPlaying());
    EXPECT_EQ(m_layout->getNumberOfRunningActions(), 0u);
}

TEST_F(TimelinesFixture, NamedRangePlaysOnceCallsLastFrameAndIsRemoved) {
    ASSERT_TRUE(load(sceneText(60, TWO_NODES, RANGES)));
    int lastFrames = 0;
    int startedFrame = -1;
    KXActionTimeline* copy = m_player.playAnimation("out", true, false, nullptr, [&](KXActionTimeline* t) {
        // Records where the node stands while the callback runs. It still reads 0 from loading,
        // though the range starts at 30, so handlers set here are in place before the first frame
        // is shown.
        startedFrame = static_cast<int>(m_first->getPositionX());
        t->setLastFrameCallFunc([&] { ++lastFrames; });
    });
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->getTag(), KXTimelinePlayer::PLAY_TAG);
    EXPECT_EQ(startedFrame, 0);  // called before the range's first frame shows
    // The start of the range is visible as soon as playAnimation returns, before a step is made.
    EXPECT_FLOAT_EQ(m_first->getPositionX(), 30.0f);
    // Sixteen steps move 15 frames on from 30, to 45; fifteen more reach the end at 60 and call
    // the last-frame handler once.
    frames(16);
    EXPECT_FLOAT_EQ(m_first->getPositionX(), 45.0f);
    EXPECT_FLOAT_EQ(m_second->getPositionX(), 145.0f);
    frames(15);
    EXPECT_FLOAT_EQ(m_first->getPositionX(), 60.0f);
    EXPECT_EQ(lastFrames, 1);
    // Extra steps let the finished copy be removed from the layout. Stopping afterwards must not
    // call the handler a second time.
    frames(2);
    EXPECT_EQ(m_layout->getActionByTag(KXTimelinePlayer::PLAY_TAG), nullptr);
    m_player.stopAllAnimation();
    EXPECT_EQ(lastFrames, 1);
}

TEST_F(TimelinesFixture, LoopingRangeGoesBackToItsStart) {
    ASSERT_TRUE(load(sceneText(60, TWO_NODES, RANGES)));
    int lastFrames = 0;
    m_player.playAnimation("in", true, true, nullptr,
                           [&](KXActionTimeline* t) { t->setLastFrameCallFunc([&] { ++lastFrames; }); });
    frames(30);
    EXPECT_FLOAT_EQ(m_first->getPositionX(), 29.0f);
    EXPECT_EQ(lastFrames, 0);
    frames(1);  // the end frame goes back to the start
    EXPECT_FLOAT_EQ(m_first->getPositionX(), 0.0f);
    EXPECT_EQ(lastFrames, 1);
    // A lap takes 30 frames, so 95 more steps complete at least two further laps. The check is a
    // lower bound and not an exact count.
    frames(95);
    EXPECT_GE(lastFrames, 3);
    EXPECT_NE(m_layout->getActionByTag(KXTimelinePlayer::PLAY_TAG), nullptr);
    m_player.stopAllAnimation();
    EXPECT_EQ(m_layout->getActionByTag(KXTimelinePlayer::PLAY_TAG), nullptr);
}

TEST_F(TimelinesFixture, GotoAndPauseHoldsTheFrame) {
    ASSERT_TRUE(load(sceneText(60, TWO_NODES, RANGES)));
    KXActionTimeline* copy = m_player.playAllAnimation(true, false, nullptr, nullptr);
    frames(5);
    // The jump shows frame 40 at once, and later steps do not move it. A paused copy is not done,
    // so it stays on the layout until something stops it.
    copy->gotoFrameAndPause(40);
    EXPECT_FLOAT_EQ(m_first->getPositionX(), 40.0f);
    frames(10);
    EXPECT_FLOAT_EQ(m_first->getPositionX(), 40.0f);
    EXPECT_FALSE(copy->isDone());
    EXPECT_EQ(m_layout->getActionByTag(KXTimelinePlayer::PLAY_TAG), copy);
}

TEST_F(TimelinesFixture, EmptyNamePlaysAllAndStillCallsBack) {
    ASSERT_TRUE(load(sceneText(60, TWO_NODES, RANGES)));
    int calls = 0;
    KXActionTimeline* copy = m_player.playAnimation("", true, false, nullptr, [&](KXActionTimeline*) { ++calls; });
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(copy->getStartFrame(), 0);
    EXPECT_EQ(copy->getEndFrame(), 60);
}

TEST_F(TimelinesFixture, UnknownRangePlaysNothing) {
    ASSERT_TRUE(load(sceneText(60, TWO_NODES, RANGES)));
    // Unlike a player whose load failed, this one returns a copy for an unknown name, but the copy
    // does not play and the nodes stay put. A non-null result is thus no proof that something is
    // running.
    KXActionTimeline* copy = m_player.playAnimation("none", true, false, nullptr, nullptr);
    ASSERT_NE(copy, nullptr);
    frames(10);
    EXPECT_FALSE(copy->isPlaying());
    EXPECT_FLOAT_EQ(m_first->getPositionX(), 0.0f);
}

TEST_F(TimelinesFixture, ClonesRunIndependently) {
    ASSERT_TRUE(load(sceneText(60, moveX(1, 0, 60, 60), RANGES)));
    KXActionTimeline* a = m_player.playAnimation("in", true, true, nullptr, nullptr);
    frames(10);
    // The second argument is false here, so the first play is left running beside the new one;
    // with true the others are stopped first.
    KXActionTimeline* b = m_player.playAnimation("out", false, false, nullptr, nullptr);
    ASSERT_NE(a, b);
    EXPECT_EQ(m_layout->getNumberOfRunningActionsByTag(KXTimelinePlayer::PLAY_TAG), 2u);
    b->pause();
    frames(5);
    EXPECT_TRUE(a->isPlaying());
    EXPECT_EQ(b->getCurrentFrame(), 30);
    // 10 + 5 = 15 steps put the first copy at frame 14, while the paused one stays at 30, the
    // start of its range.
    EXPECT_EQ(a->getCurrentFrame(), 14);
    // the stored timeline is untouched by its copies
    EXPECT_EQ(m_player.getActionTimeline()->getCurrentFrame(), 0);
    EXPECT_EQ(m_player.getActionTimeline()->getTimelines().size(), 1u);
    // stopping others first leaves only the new copy
    m_player.playAnimation("in", true, false, nullptr, nullptr);
    EXPECT_EQ(m_layout->getNumberOfRunningActionsByTag(KXTimelinePlayer::PLAY_TAG), 1u);
}

TEST_F(TimelinesFixture, SeparateTargetIsBoundAndNotStoppedWithTheLayout) {
    ASSERT_TRUE(load(sceneText(60, moveX(1, 0, 60, 60), RANGES)));
    engine::Node* other = engine::Node::create();
    m_scene->addChild(other);
    // The target carries no action tag of its own, yet the timeline written for tag 1 moves it,
    // while the layout's node with that tag stays at 0.
    KXActionTimeline* copy = m_player.playAllAnimation(true, true, other, nullptr);
    frames(11);
    EXPECT_FLOAT_EQ(other->getPositionX(), 10.0f);
    EXPECT_FLOAT_EQ(m_first->getPositionX(), 0.0f);
    // The copy runs on a node outside the layout, so stopping the layout's plays does not reach
    // it. Whoever plays on a separate target has to stop it there.
    m_player.stopAllAnimation();
    EXPECT_EQ(other->getActionByTag(KXTimelinePlayer::PLAY_TAG), copy);
}

TEST_F(TimelinesFixture, FramesOnlyTrimsTimelinesOutsideTheRange) {
    // Both keys of this timeline, 0 and 20, lie before "out" begins at 30, so trimming drops the
    // whole timeline.
    std::string early = R"({"ActionTag":2,"Property":"Position","Frames":[{"FrameIndex":0,"X":5},{"FrameIndex":20,"X":9}]})";
    ASSERT_TRUE(load(sceneText(60, moveX(1, 0, 60, 60) + "," + early, RANGES)));
    KXActionTimeline* copy = m_player.playAnimationFramesOnly("out", true, false, nullptr, nullptr, true);
    ASSERT_EQ(copy->getTimelines().size(), 1u);
    // the frame at 0 is cut: nothing before 30 is left
    EXPECT_EQ(copy->getTimelines().at(0)->getFrames().size(), 1u);
    // The last argument turns the trimming off, and the first timeline keeps both keys, 0 and 60.
    KXActionTimeline* kept = m_player.playAnimationFramesOnly("out", true, false, nullptr, nullptr, false);
    EXPECT_EQ(kept->getTimelines().at(0)->getFrames().size(), 2u);
}

TEST_F(TimelinesFixture, RelativePlayOffsetsPositionsByTheTarget) {
    ASSERT_TRUE(load(sceneText(60, moveX(1, 0, 60, 60), RANGES)));
    EXPECT_EQ(m_player.playAnimationRelative(nullptr, "in", true, false, nullptr), nullptr);
    engine::Node* mover = engine::Node::create();
    mover->setPosition(engine::Vec2(100, 50));
    m_scene->addChild(mover);
    // A null name plays the whole timeline. At frame 10 the key value 10 is added to the starting
    // x of 100; the keys have no "Y", so y stays at 50.
    m_player.playAnimationRelative(mover, nullptr, true, false, nullptr);
    frames(11);
    EXPECT_FLOAT_EQ(mover->getPositionX(), 110.0f);
    EXPECT_FLOAT_EQ(mover->getPositionY(), 50.0f);
}

TEST_F(TimelinesFixture, NestedLayoutNodesAreNeitherBoundNorStopped) {
    KXLayerJson2x* nested = KXLayerJson2x::create();
    m_layout->addChild(nested);
    // Has the same tag as m_first but sits inside another layout, so a search that went into
    // nested layouts would move it as well.
    engine::Node* inside = tagged(nested, 1);
    inside->setPositionX(500);
    KXActionTimeline* running = KXActionTimeline::create();
    running->setDuration(10);
    inside->runAction(running);
    // A looping play stays alive for the whole test, so if it is missing at the end, the outer
    // play stopped it.
    running->gotoFrameAndPlay(0, true);
    ASSERT_TRUE(load(sceneText(60, moveX(1, 0, 60, 60), RANGES)));
    m_player.playAnimation("in", true, false, nullptr, nullptr);
    frames(11);
    EXPECT_FLOAT_EQ(m_first->getPositionX(), 10.0f);
    EXPECT_FLOAT_EQ(inside->getPositionX(), 500.0f);
    EXPECT_EQ(inside->getNumberOfRunningActions(), 1u);
}
