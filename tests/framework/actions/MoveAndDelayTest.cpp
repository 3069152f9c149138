/*
 * Moves, delayed calls and the return to a saved position are checked against the virtual clock.
 * Each test starts the action, looks at the state it sets at once, then steps to moments before
 * and after each stage. The times are chosen some frames away from the stage borders, so that a
 * frame more or less does not matter. Positions at the end are compared exactly, since a finished
 * move must land on its target.
 */
#include "tests/framework/actions/ActionFixture.h"

#include <gtest/gtest.h>

#include <vector>

namespace actions_test {
namespace {

class KXBaseMovesAndDelays : public ActionFixture {};

TEST_F(KXBaseMovesAndDelays, MoveInStartsHiddenAtTheOffsetAndSlidesBack) {
    TestKXNode* node = add(TestKXNode::create());
    node->setPosition(100, 50);
    // The offset is added to the node's own place for the start: 100 - 300 = -200. The place it
    // had before the call is where the slide ends, so it must be set first.
    node->runActionMoveIn(0.4f, engine::Vec2(-300, 0), 0.2f);
    EXPECT_EQ(node->getPosition(), engine::Vec2(-200, 50));
    EXPECT_FALSE(node->isVisible());
    stepSeconds(0.15f);
    EXPECT_FALSE(node->isVisible());
    stepSeconds(0.1f);
    EXPECT_TRUE(node->isVisible());
    // About 0.05 of the 0.4 seconds have run, which puts the node near -160: shown, but still far
    // from its place.
    EXPECT_LT(node->getPositionX(), 0);
    stepSeconds(0.4f);
    EXPECT_EQ(node->getPosition(), engine::Vec2(100, 50));
}

TEST_F(KXBaseMovesAndDelays, MoveOutEndsHiddenAtItsOwnPlace) {
    TestKXNode* node = add(TestKXNode::create());
    node->setPosition(100, 50);
    node->runActionMoveOut(0.3f, engine::Vec2(0, 400), 0.1f);
    stepSeconds(0.35f);
    EXPECT_TRUE(node->isVisible());
    // Most of the slide from 50 to 450 is done. Once hidden, the node is put back at its place, so
    // showing it again needs no move.
    EXPECT_GT(node->getPositionY(), 300);
    stepSeconds(0.1f);
    EXPECT_FALSE(node->isVisible());
    EXPECT_EQ(node->getPosition(), engine::Vec2(100, 50));
}

TEST_F(KXBaseMovesAndDelays, MoveToWaitsForItsDelay) {
    TestKXNode* node = add(TestKXNode::create());
    node->runActionMoveTo(0.2f, engine::Vec2(60, 0), 0.3f);
    stepSeconds(0.28f);
    EXPECT_EQ(node->getPosition(), engine::Vec2::ZERO);
    stepSeconds(0.25f);
    EXPECT_EQ(node->getPosition(), engine::Vec2(60, 0));
}

TEST_F(KXBaseMovesAndDelays, DelayedCallsRepeatsAndRemoval) {
    TestKXNode* node = add(TestKXNode::create());
    int once = 0, thrice = 0, forever = 0;
    node->runActionDelay(0.5f, [&] { ++once; });
    node->runActionRepeat(0.25f, 3, [&] { ++thrice; });
    engine::Action* endless = node->runActionRepeatForever(0.25f, [&] { ++forever; });
    ASSERT_NE(endless, nullptr);
    // At 0.45 seconds one period of 0.25 is over. By 1.05 there were four, at 0.25, 0.5, 0.75 and
    // 1.0, but the limited repeat stops at 3. By 2.05 the endless one has reached 8.
    stepSeconds(0.45f);
    EXPECT_EQ(once, 0);
    EXPECT_EQ(thrice, 1);
    stepSeconds(0.6f);
    EXPECT_EQ(once, 1);
    EXPECT_EQ(thrice, 3);
    EXPECT_EQ(forever, 4);
    stepSeconds(1.0f);
    EXPECT_EQ(once, 1);
    EXPECT_EQ(thrice, 3);
    EXPECT_EQ(forever, 8);

    bool destroyed = false;
    node->destroyed = &destroyed;
    node->runActionDelayRemoveSelf(0.3f);
    stepSeconds(0.25f);
    EXPECT_EQ(node->getParent(), m_scene);
    stepSeconds(0.1f);
    // One more frame lets the removed node be released before the flag is read.
    step();
    EXPECT_TRUE(destroyed);
    // The clean-up stopped the endless call with the node.
    const int atRemoval = forever;
    stepSeconds(1.0f);
    EXPECT_EQ(forever, atRemoval);
}

TEST_F(KXBaseMovesAndDelays, RestoringTheSavedPositionSwitchesEnabledAroundTheMove) {
    TestKXNode* node = add(TestKXNode::create());
    TestKXNode* child = TestKXNode::create();
    node->addChild(child);
    node->setPosition(10, 10);
    node->saveCurrentPosition();
    node->setPosition(200, 10);
    // Records the enabled state at each call, so the single true at the end proves both that the
    // callback ran once and that it came after the node was enabled again.
    std::vector<bool> enabledAtCall;
    node->restoreSavedPosition(0.3f, false, true, true, 0.2f, [&] { enabledAtCall.push_back(node->isEnabled()); });
    // The node and its child are disabled from the first frame, before the 0.2 second delay is
    // over, so they take no part while waiting or moving.
    step();
    EXPECT_FALSE(node->isEnabled());
    EXPECT_FALSE(child->isEnabled());
    stepSeconds(0.15f);
    EXPECT_EQ(node->getPosition(), engine::Vec2(200, 10));
    stepSeconds(0.2f);
    EXPECT_LT(node->getPositionX(), 200);
    EXPECT_FALSE(node->isEnabled());
    EXPECT_TRUE(enabledAtCall.empty());
    stepSeconds(0.2f);
    EXPECT_EQ(node->getPosition(), engine::Vec2(10, 10));
    EXPECT_TRUE(node->isEnabled());
    EXPECT_TRUE(child->isEnabled());
    EXPECT_EQ(enabledAtCall, std::vector<bool>{true});

    // Without a callback the sequence ends with the enabled step.
    node->setPosition(50, 10);
    // The switches are reversed and the child is left out: the node ends disabled while the child
    // stays enabled.
    node->restoreSavedPosition(0.1f, true, false, false);
    stepSeconds(0.2f);
    EXPECT_EQ(node->getPosition(), engine::Vec2(10, 10));
    EXPECT_FALSE(node->isEnabled());
    EXPECT_TRUE(child->isEnabled());
}

} // namespace
} // namespace actions_test
