#include "tests/framework/base/KXTouchFixture.h"

#include <gtest/gtest.h>

namespace kxbase_test {
namespace {

using DragTest = KXTouchFixture;

// A node at (100, 100) dragged by (30, 40) in two steps ends where its mode, axes and rectangle say.
TEST_F(DragTest, ModesAxesAndRectangle) {
    struct Case {
        const char* name;
        bool relative, horizontal, vertical;
        engine::Rect rect;
        engine::Vec2 expected;
    };
    const std::vector<Case> cases = {
        {"absolute, both axes", false, true, true, engine::Rect::ZERO, {130, 140}},
        {"relative, both axes", true, true, true, engine::Rect::ZERO, {130, 140}},
        {"absolute, x only", false, true, false, engine::Rect::ZERO, {130, 100}},
        {"relative, y only", true, false, true, engine::Rect::ZERO, {100, 140}},
        {"x only, clamped", false, true, false, {0, 0, 120, 200}, {120, 100}},
        {"clamped below", false, true, true, {110, 150, 500, 500}, {130, 150}},
    };
    for (const Case& c : cases) {
        TestKXNode* node = addNode(100, 100);
        node->setOnMoving(logger("n", "moving"));
        node->setRelativeMove(c.relative);
        node->setHorizontalMove(c.horizontal);
        node->setVerticalMove(c.vertical);
        node->setMoveAbleRect(c.rect);
        began(1, 150, 150);
        moved(1, 165, 170);
        moved(1, 180, 190);
        ended(1, 180, 190);
        EXPECT_EQ(node->getPosition(), c.expected) << c.name;
        EXPECT_EQ(takeLog(), (Lines{"n moving", "n moving"})) << c.name;
        node->removeFromParent();
    }
}

// The will-move-to hook may rewrite the target (the node goes there) or refuse the step (the node stays
// and no moving callback runs).
TEST_F(DragTest, WillMoveToRewritesOrRefuses) {
    TestKXNode* pinned = addNode(100, 100);
    pinned->setOnWillMoveTo([](engine::Node*, KXTouchEvent* e) {
        e->y = 0;
        return true;
    });
    pinned->setOnMoving(logger("pinned", "moving"));
    began(1, 150, 150);
    moved(1, 180, 190);
    ended(1, 180, 190);
    EXPECT_EQ(pinned->getPosition(), engine::Vec2(130, 0));
    EXPECT_EQ(takeLog(), (Lines{"pinned moving"}));

    TestKXNode* refused = addNode(400, 100);
    refused->setOnWillMoveTo([](engine::Node*, KXTouchEvent*) { return false; });
    refused->setOnMoving(logger("refused", "moving"));
    refused->setOnMoveEnded(logger("refused", "moveEnded"));
    began(2, 450, 150);
    moved(2, 480, 190);
    ended(2, 480, 190);
    EXPECT_EQ(refused->getPosition(), engine::Vec2(400, 100));
    EXPECT_EQ(takeLog(), (Lines{"refused moveEnded"}));
}

// With neither axis allowed the moving callback gets the touch point and the node stays.
TEST_F(DragTest, NoAxisReportsTheTouchPoint) {
    TestKXNode* node = addNode(100, 100);
    node->setHorizontalMove(false);
    node->setVerticalMove(false);
    engine::Vec2 reported;
    node->setOnMoving([&](engine::Node*, KXTouchEvent* e) { reported = {e->x, e->y}; });
    began(1, 150, 150);
    moved(1, 180, 190);
    EXPECT_EQ(reported, engine::Vec2(180, 190));
    EXPECT_EQ(node->getPosition(), engine::Vec2(100, 100));
}

// Offsets in the record: the direction start moves to the previous point when a step of more than 20
// units turns the drag; smaller steps never turn it.
TEST_F(DragTest, DirectionOffsetRestartsWhereTheDragTurns) {
    TestKXNode* node = addNode(0, 0, 1000, 600);
    std::vector<float> seen, maxOffset;
    node->setOnMoveEnded([&](engine::Node*, KXTouchEvent* e) { maxOffset = {e->maxOffsetX, e->maxOffsetY}; });
    node->setOnWillMoveTo([&](engine::Node*, KXTouchEvent* e) {
        seen.push_back(e->directionOffsetX);
        return false;
    });
    began(1, 100, 100);
    moved(1, 130, 100); // right
    moved(1, 160, 100); // right
    moved(1, 130, 100); // left by 30: turns, the direction starts at 160
    moved(1, 120, 100); // left by 10
    moved(1, 130, 100); // right by 10: too small to turn
    ended(1, 130, 110);
    EXPECT_EQ(seen, (std::vector<float>{30, 60, 30, -40, -30}));
    EXPECT_EQ(maxOffset, (std::vector<float>{60, 10}));
}

// A node removed in mid-drag gives the touch back to everyone.
TEST_F(DragTest, LeavingInMidDragReleasesTheTouch) {
    TestKXNode* node = addNode(100, 100);
    node->setOnMoving(logger("n", "moving"));
    began(1, 150, 150);
    moved(1, 180, 150);
    EXPECT_EQ(KXBase::globalMovingTouchId, 1);
    node->removeFromParent();
    EXPECT_EQ(KXBase::globalMovingTouchId, -1);
    moved(1, 200, 150);
    ended(1, 200, 150);
    EXPECT_EQ(takeLog(), (Lines{"n moving"}));
}

} // namespace
} // namespace kxbase_test
