#include "engine/events/EventDispatcher.h"
#include "tests/framework/base/KXTouchFixture.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace kxbase_test {
namespace {

class EndFromCodeTest : public KXTouchFixture {
protected:
    void interrupt() { director()->getEventDispatcher()->dispatchCustomEvent(KXBase::FREE_STARTED_EVENT); }
};

// A touch ended from a hook gets the normal end handling on the next frame; its later moves and its real
// end do nothing.
TEST_F(EndFromCodeTest, EndRunsOnTheNextFrame) {
    TestKXNode* node = addNode(100, 100);
    logEnds(node, "n");
    node->setOnMoveEnded(logger("n", "moveEnded"));
    node->setOnMoving([this](engine::Node* n, KXTouchEvent* e) {
        m_log.push_back("moving");
        KXBase::convertToKXBase(n)->endThisTouch(e->touch);
    });
    began(1, 150, 150);
    moved(1, 180, 150);
    moved(1, 200, 150);
    EXPECT_EQ(takeLog(), (Lines{"moving"}));
    EXPECT_EQ(node->getPosition(), engine::Vec2(130, 100));
    step();
    EXPECT_EQ(takeLog(), (Lines{"n moveEnded", "n ended"}));
    EXPECT_EQ(KXBase::globalMovingTouchId, -1);
    ended(1, 200, 150);
    step();
    EXPECT_TRUE(takeLog().empty());
}

// The interruption with two fingers down ends each node's own touch at its own finger: the node whose
// finger rested ends with a click, the one whose finger wandered with a move end.
TEST_F(EndFromCodeTest, InterruptionEndsEachNodeAtItsOwnFinger) {
    TestKXNode* resting = addNode(100, 100);
    logEnds(resting, "resting");
    TestKXNode* dragged = addNode(400, 100);
    dragged->setTouchOneNodeOnce(false);
    dragged->setOnWillMoveTo([](engine::Node*, KXTouchEvent*) { return false; });
    dragged->setOnMoveEnded(logger("dragged", "moveEnded"));
    dragged->setOnTouchEnded(logger("dragged", "ended"));
    resting->setTouchOneNodeOnce(false);

    began(7, 450, 150);
    moved(7, 480, 150);
    began(3, 150, 150);
    interrupt();
    EXPECT_TRUE(takeLog().empty());
    step();
    Lines log = takeLog();
    std::sort(log.begin(), log.end());
    EXPECT_EQ(log, (Lines{"dragged ended", "dragged moveEnded", "resting click", "resting ended"}));
    ended(3, 150, 150);
    ended(7, 480, 150);
    EXPECT_TRUE(takeLog().empty());
}

// A node that leaves before its scheduled end runs drops it, frees the touch and can be destroyed.
TEST_F(EndFromCodeTest, LeavingDropsTheScheduledEnd) {
    bool destroyed = false;
    TestKXNode* node = addNode(100, 100);
    node->destroyed = &destroyed;
    node->setAutoRegisterTouchEventListener(false, false);
    logEnds(node, "n");
    node->addTouchEventListener(true, false);
    step();
    began(1, 150, 150);
    interrupt();
    node->removeFromParent();
    EXPECT_TRUE(destroyed);
    EXPECT_EQ(KXBase::globalMovingTouchId, -1);
    step(2);
    ended(1, 150, 150);
    EXPECT_TRUE(takeLog().empty());
}

// Dropping a touch from code runs no callback and takes the press look away.
TEST_F(EndFromCodeTest, CancelThisTouchDropsSilently) {
    TestKXNode* node = addNode(100, 100);
    logEnds(node, "n");
    began(1, 150, 150);
    EXPECT_EQ(node->getOpacity(), 200);
    node->cancelThisTouch(nullptr);
    EXPECT_EQ(node->getOpacity(), 255);
    EXPECT_EQ(KXBase::globalMovingTouchId, -1);
    ended(1, 150, 150);
    step();
    EXPECT_TRUE(takeLog().empty());
    tap(2, 150, 150);
    EXPECT_EQ(takeLog(), (Lines{"n click", "n ended"}));
}

} // namespace
} // namespace kxbase_test
