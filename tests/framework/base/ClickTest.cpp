#include "tests/framework/base/KXTouchFixture.h"

#include <gtest/gtest.h>

namespace kxbase_test {
namespace {

using ClickTest = KXTouchFixture;

// The finger's largest drift from its start decides: under 15 units along both axes it is a click, from
// 15 on it is a move end on a move-able node and only a touch end on a click-only node.
TEST_F(ClickTest, DriftDecidesBetweenClickAndMoveEnd) {
    struct Case {
        float dx, dy;
        bool moveAble;
        Lines expected;
    };
    const std::vector<Case> cases = {
        {14, 0, false, {"n click", "n ended"}},
        {0, -14, true, {"n click", "n ended"}},
        {15, 0, false, {"n ended"}},
        {0, 15, true, {"n moveEnded", "n ended"}},
        {-15, 3, true, {"n moveEnded", "n ended"}},
    };
    for (const Case& c : cases) {
        TestKXNode* node = addNode(100, 100);
        logEnds(node, "n");
        if (c.moveAble) {
            node->setOnMoveEnded(logger("n", "moveEnded"));
            // Held in place: only the drift counts.
            node->setOnWillMoveTo([](engine::Node*, KXTouchEvent*) { return false; });
        }
        began(1, 150, 150);
        moved(1, 150 + c.dx, 150 + c.dy);
        // Back at the start: the largest drift still counts.
        moved(1, 150, 150);
        ended(1, 150, 150);
        EXPECT_EQ(takeLog(), c.expected) << c.dx << "," << c.dy << " move-able " << c.moveAble;
        node->removeFromParent();
        advanceMs(1000);
    }
}

// Two taps at most the double-click speed apart make a click and a double click; a third quick tap is a
// double click again; without a double-click callback every tap is a click.
TEST_F(ClickTest, DoubleClickComparesWithTheLastClickOfEitherKind) {
    struct Case {
        int gapMs;
        bool doubleClick;
        Lines expected;
    };
    const std::vector<Case> cases = {
        {250, true, {"n click", "n dblclick", "n dblclick"}},
        {251, true, {"n click", "n click", "n click"}},
        {100, false, {"n click", "n click", "n click"}},
    };
    for (const Case& c : cases) {
        TestKXNode* node = addNode(100, 100);
        node->setOnClick(logger("n", "click"));
        if (c.doubleClick) node->setOnDoubleClick(logger("n", "dblclick"));
        for (int i = 0; i < 3; ++i) {
            tap(1, 150, 150);
            advanceMs(c.gapMs);
        }
        EXPECT_EQ(takeLog(), c.expected) << "gap " << c.gapMs;
        node->removeFromParent();
    }
}

// The first click of a node is a single click, however early on the clock it comes.
TEST_F(ClickTest, FirstClickIsSingleAtTheClockStart) {
    engine::Clock::setVirtualMicroseconds(0);
    TestKXNode* node = addNode(100, 100);
    node->setOnClick(logger("n", "click"));
    node->setOnDoubleClick(logger("n", "dblclick"));
    tap(1, 150, 150);
    EXPECT_EQ(takeLog(), (Lines{"n click"}));
}

// A system cancel of a touch that has not wandered still ends as a click (kept on purpose), after the
// cancel callback.
TEST_F(ClickTest, CancelledTouchStillEndsAsClick) {
    TestKXNode* node = addNode(100, 100);
    logEnds(node, "n");
    node->setOnTouchCancelled(logger("n", "cancelled"));
    began(1, 150, 150);
    cancelled(1, 152, 150);
    EXPECT_EQ(takeLog(), (Lines{"n cancelled", "n click", "n ended"}));
    EXPECT_EQ(KXBase::globalMovingTouchId, -1);
}

// A disabled node refuses touches; one disabled during the touch ends without a click.
TEST_F(ClickTest, DisabledNodeGivesNoClick) {
    TestKXNode* node = addNode(100, 100);
    logEnds(node, "n");
    node->setEnabled(false, false);
    tap(1, 150, 150);
    EXPECT_TRUE(takeLog().empty());

    node->setEnabled(true, false);
    began(1, 150, 150);
    node->setEnabled(false, false);
    ended(1, 150, 150);
    EXPECT_EQ(takeLog(), (Lines{"n ended"}));
}

// A hook may cancel or force the click of the running touch.
TEST_F(ClickTest, HookDecidesTheClick) {
    TestKXNode* node = addNode(100, 100);
    logEnds(node, "n");
    node->setOnTouchAble([](engine::Node*, KXTouchEvent* e) {
        e->setIsClick(false);
        return true;
    });
    tap(1, 150, 150);
    EXPECT_EQ(takeLog(), (Lines{"n ended"}));
}

// A click-only node loses its press look as soon as the finger wanders off, not only at the end.
TEST_F(ClickTest, PressLookFollowsTheFinger) {
    TestKXNode* node = addNode(100, 100);
    node->setOnClick(logger("n", "click"));
    began(1, 150, 150);
    EXPECT_EQ(node->getColor(), engine::Color3B::GRAY);
    EXPECT_EQ(node->getOpacity(), 200);
    moved(1, 170, 150);
    EXPECT_EQ(node->getColor(), engine::Color3B::WHITE);
    EXPECT_EQ(node->getOpacity(), 255);
    ended(1, 170, 150);
    EXPECT_TRUE(takeLog().empty());
}

// A node removed and released inside its own click callback ends the touch cleanly; the next touch
// finds no owner left.
TEST_F(ClickTest, NodeDestroyedInsideItsClickCallback) {
    bool destroyed = false;
    TestKXNode* node = addNode(100, 100);
    node->destroyed = &destroyed;
    node->setOnClick([this](engine::Node* n, KXTouchEvent*) {
        m_log.push_back("click");
        n->removeFromParent();
    });
    node->setOnTouchEnded(logger("n", "ended"));
    TestKXNode* other = addNode(300, 100);
    other->setOnClick(logger("other", "click"));
    // Only the parent holds the nodes now.
    step();

    tap(1, 150, 150);
    EXPECT_TRUE(destroyed);
    EXPECT_EQ(KXBase::globalMovingTouchId, -1);
    tap(2, 350, 150);
    EXPECT_EQ(takeLog(), (Lines{"click", "n ended", "other click"}));
}

} // namespace
} // namespace kxbase_test
