#include "tests/framework/base/KXTouchFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace kxbase_test {
namespace {

using PinchTest = KXTouchFixture;

engine::Vec2 onCircle(const engine::Vec2& centre, float radius, double degrees) {
    const double r = degrees * std::numbers::pi / 180.0;
    return {centre.x + static_cast<float>(radius * std::cos(r)), centre.y + static_cast<float>(radius * std::sin(r))};
}

// Spreading the fingers scales by 1 + 2 × (distance change) / window width per step, keeping the sign of
// each axis and the size within the limits.
TEST_F(PinchTest, ZoomFollowsTheFingersWithinTheLimits) {
    TestKXNode* node = addNode(0, 0, 1600, 700);
    node->setZoomAble(true, false);
    began(1, 500, 400);
    began(2, 600, 400);
    moved(2, 700, 400); // measures 200
    moved(2, 800, 400); // 300
    const float factor = 1.0f + 2.0f * 100.0f / 1663.0f;
    EXPECT_FLOAT_EQ(node->getScaleX(), factor);
    EXPECT_FLOAT_EQ(node->getScaleY(), factor);
    EXPECT_EQ(node->getPosition(), engine::Vec2::ZERO);

    ended(2, 800, 400);
    ended(1, 500, 400);

    // Mirrored along x about its middle: the x scale stays within -2..-0.5, the y scale within 0.5..2.
    node->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    node->setPosition(800, 350);
    struct Case {
        float fromX, toX;
        engine::Vec2 expected;
    };
    for (const Case& c : {Case{200, 1600, {-2.0f, 2.0f}}, Case{1600, 200, {-0.5f, 0.5f}}}) {
        node->setScale(-1.0f, 1.0f);
        began(1, 100, 400);
        began(2, c.fromX, 400);
        const float stepX = c.toX > c.fromX ? 100.0f : -100.0f;
        for (float x = c.fromX; x != c.toX + stepX; x += stepX) moved(2, x, 400);
        EXPECT_FLOAT_EQ(node->getScaleX(), c.expected.x) << c.toX;
        EXPECT_FLOAT_EQ(node->getScaleY(), c.expected.y) << c.toX;
        ended(2, c.toX, 400);
        ended(1, 100, 400);
    }
}

// Turning the second finger 10° counter-clockwise about the first turns the node 10° (clockwise
// rotation goes down), wherever the finger starts: all four quadrants, the axes, and across 0°.

TEST_F(PinchTest, RotationFollowsTheFingersInEveryQuadrant) {
    const engine::Vec2 first(800, 400);
    for (double start : {0.0, 30.0, 90.0, 120.0, 180.0, 210.0, 270.0, 300.0, 355.0}) {
        TestKXNode* node = addNode(0, 0, 1600, 760);
        node->setRotateAble(true, false);
        began(1, first.x, first.y);
        // The axes exactly: no rounding off the axis.
        engine::Vec2 from = onCircle(first, 100, start);
        if (start == 0.0) from = {900, 400};
        if (start == 90.0) from = {800, 500};
        if (start == 180.0) from = {700, 400};
        if (start == 270.0) from = {800, 300};
        began(2, from.x, from.y);
        moved(2, from.x, from.y); // measures the distance
        moved(2, from.x, from.y); // measures the angle
        const engine::Vec2 to = onCircle(first, 100, start + 10.0);
        moved(2, to.x, to.y);
        EXPECT_NEAR(node->getRotation(), 350.0f, 1e-3f) << "from " << start << "°";
        ended(2, to.x, to.y);
        ended(1, first.x, first.y);
        node->removeFromParent();
    }
}

// Fingers on one point make no step: nothing turns to NaN, and the pinch goes on afterwards.
TEST_F(PinchTest, CoincidingFingersMakeNoStep) {
    TestKXNode* node = addNode(0, 0, 1600, 760);
    node->setZoomAble(true, false);
    node->setRotateAble(true, false);
    began(1, 800, 400);
    began(2, 900, 400);
    moved(2, 900, 400);
    moved(2, 900, 400);
    moved(2, 800, 400);
    EXPECT_FLOAT_EQ(node->getRotation(), 0.0f);
    EXPECT_FLOAT_EQ(node->getScaleX(), 1.0f);
    moved(2, 800, 500);
    EXPECT_NEAR(node->getRotation(), 270.0f, 1e-3f);
    EXPECT_FALSE(std::isnan(node->getScaleX()));
}

// The second finger moves the pivot to the fingers' midpoint without moving the node on screen; a pinch
// never drags and never clicks.
TEST_F(PinchTest, PivotAtTheFingersAndNoDragOrClick) {
    TestKXNode* node = addNode(100, 100, 200, 200);
    node->setZoomAble(true, true);
    node->setOnMoving(logger("n", "moving"));
    logEnds(node, "n");
    began(1, 150, 150);
    began(2, 250, 250);
    EXPECT_EQ(node->getAnchorPoint(), engine::Vec2(0.5f, 0.5f));
    EXPECT_EQ(node->getPosition(), engine::Vec2(200, 200));
    EXPECT_EQ(node->getBoundingBox(), engine::Rect(100, 100, 200, 200));
    moved(1, 120, 120);
    EXPECT_EQ(node->getPosition(), engine::Vec2(200, 200));
    ended(2, 250, 250);
    ended(1, 120, 120);
    EXPECT_EQ(takeLog(), (Lines{"n ended"}));
}

// A node without a size keeps its anchor (no division by zero).
TEST_F(PinchTest, ZeroSizeNodeKeepsItsPivot) {
    TestKXNode* node = addNode(100, 100, 0, 0);
    node->setCustomizeTouchRect({-50, -50, 100, 100}, true);
    node->setZoomAble(true, true);
    began(1, 90, 90);
    began(2, 110, 110);
    EXPECT_TRUE(node->isTwoFingers());
    EXPECT_EQ(node->getAnchorPoint(), engine::Vec2::ZERO);
    EXPECT_EQ(node->getPosition(), engine::Vec2(100, 100));
}

} // namespace
} // namespace kxbase_test
