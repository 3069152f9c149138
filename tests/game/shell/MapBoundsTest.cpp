/*
 * Checks the arithmetic that keeps a movable, zoomable map covering its view. Most tests run a
 * table of cases through one MapBounds function and compare the result with values worked out by
 * hand. The margin, zoom and fling checks need no view, while the others share the constant
 * `kView` and describe the map by a MapBox whose values are the left, right, bottom and top edges.
 * With margins of 15 the edges rest at -15 and 1015 across, and at -15 and 515 upwards.
 */
#include "game/shell/hub/MapBounds.h"

#include <gtest/gtest.h>

namespace {

// A view of 1000 × 500 with rest margins of 15 on both axes.
const MapBounds kView{1000, 500, 15, 15};

struct MarginCase {
    float scaled;
    float view;
    float border;
    float expected;
};

// The excess is `scaled` minus `view`, and half of it is held between 0 and `border`: 1763 - 1663
// = 100 gives 50, which the border cuts to 20.
TEST(MapBoundsTest, TheMarginIsHalfTheExcessUpToTheBorder) {
    const MarginCase cases[] = {
        {1693, 1663, 20, 15}, // 30 over: 15
        {1763, 1663, 20, 20}, // 100 over: the border
        {1663, 1663, 20, 0},  // no excess
        {1500, 1663, 20, 0},  // smaller than the view
        {1763, 1663, 0, 0},   // no border
    };
    for (const MarginCase& c : cases)
        EXPECT_FLOAT_EQ(MapBounds::margin(c.scaled, c.view, c.border), c.expected) << c.scaled << " in " << c.view;
}

// The arguments are lower bound, upper bound and current zoom, in that order: 0.5 rises to 1.0 and
// 3.0 falls to 1.5.
TEST(MapBoundsTest, TheZoomIsKeptWithinItsBounds) {
    struct Case {
        float current;
        float expected;
    } cases[] = {{0.5f, 1.0f}, {1.2f, 1.2f}, {1.5f, 1.5f}, {3.0f, 1.5f}};
    for (const Case& c : cases) EXPECT_FLOAT_EQ(MapBounds::clampZoom(1.0f, 1.5f, c.current), c.expected) << c.current;
}

// The limits are strict: a duration must lie above 0 and below 300 ms, and at least one axis must
// have moved more than 5 points either way, so (5, -5) is no fling. Excluding 0 ms matters because
// a fling is scaled by 100 / ms.
TEST(MapBoundsTest, OnlyAShortSwipeThatMovedFlings) {
    struct Case {
        long long ms;
        float ox;
        float oy;
        bool fling;
    } cases[] = {
        {150, -60, 0, true}, {299, 0, 6, true}, {1, 5.5f, 0, true}, {300, -60, 0, false},
        {0, -60, 0, false},  {100, 5, -5, false}, {100, 0, 0, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(MapBounds::isFling(c.ms, c.ox, c.oy), c.fling) << c.ms << " ms, " << c.ox << ", " << c.oy;
}

// One row for the tests that map a box, and perhaps a movement, to an offset. `delta` stays empty
// where the function under test takes only the box.
struct StepCase {
    const char* what;
    MapBox box;
    engine::Vec2 delta;
    engine::Vec2 expected;
};

// The damped values follow 2 * delta / (2 + d), where d is the distance of the edge from its rest
// position before the step. At -20 the left edge is 5 from -15, so a step of 10 becomes 20 / 7. At
// -0.5 the formula would give 20 / 16.5, about 1.2, but only 0.5 is left before the edge reaches
// 0.
TEST(MapBoundsTest, ADragStepIsDampedNearTheRestBandAndNeverUncoversTheView) {
    const StepCase cases[] = {
        {"free inside", {-200, 1200, -100, 600}, {10, -10}, {10, -10}},
        {"left edge reaches the band", {-20, 1200, -100, 600}, {10, 0}, {20.0f / 7, 0}},
        {"left edge past the band", {-5, 1200, -100, 600}, {10, 0}, {20.0f / 12, 0}},
        {"left edge stops at 0", {-0.5f, 1200, -100, 600}, {10, 0}, {0.5f, 0}},
        {"right edge past the band", {-200, 1005, -100, 600}, {-10, 0}, {-20.0f / 12, 0}},
        {"right edge stops at W", {-200, 1000.5f, -100, 600}, {-10, 0}, {-0.5f, 0}},
        {"bottom edge past the band", {-200, 1200, -5, 600}, {0, 10}, {0, 20.0f / 12}},
        {"top edge stops at H", {-200, 1200, -100, 500.25f}, {0, -10}, {0, -0.25f}},
        // Moving away from an edge is not damped by it.
        {"away from the left edge", {-5, 1200, -100, 600}, {-10, 0}, {-10, 0}},
    };
    for (const StepCase& c : cases) {
        const engine::Vec2 step = kView.dragStep(c.box, c.delta);
        EXPECT_NEAR(step.x, c.expected.x, 1e-4f) << c.what;
        EXPECT_NEAR(step.y, c.expected.y, 1e-4f) << c.what;
    }
}

TEST(MapBoundsTest, ARepeatedDragShrinksItsStepsAndStopsAtTheEdge) {
    MapBox box{-40, 1500, -100, 600};
    float last = 1e9f;
    for (int i = 0; i < 200; ++i) {
        const float dx = kView.dragStep(box, {8, 0}).x;
        // Equal steps are allowed because the first ones are undamped: -40, -32, -24 and -16 are
        // reached in full steps of 8, and the next step is 16 / 3.
        EXPECT_LE(dx, last);
        last = dx;
        box.minX += dx;
        box.maxX += dx;
        ASSERT_LE(box.minX, 0.0f);
    }
    EXPECT_NEAR(box.minX, 0.0f, 0.05f);
}

// An edge inside its margin returns to the rest position: -5 needs -10 to reach -15, and a top
// edge at 510 needs 5 to reach 515. A map that already extends to or beyond these positions does
// not move.
TEST(MapBoundsTest, ReleasedMapSpringsBackToTheBandLimit) {
    const StepCase cases[] = {
        {"left edge inside the band", {-5, 1200, -100, 600}, {}, {-10, 0}},
        {"right edge inside the band", {-300, 1005, -100, 600}, {}, {10, 0}},
        {"bottom edge at 0", {-300, 1200, 0, 600}, {}, {0, -15}},
        {"top edge inside the band", {-300, 1200, -100, 510}, {}, {0, 5}},
        {"at rest", {-15, 1200, -100, 515}, {}, {0, 0}},
        {"well inside", {-300, 1200, -100, 600}, {}, {0, 0}},
    };
    for (const StepCase& c : cases) {
        const engine::Vec2 snap = kView.snapBack(c.box);
        EXPECT_FLOAT_EQ(snap.x, c.expected.x) << c.what;
        EXPECT_FLOAT_EQ(snap.y, c.expected.y) << c.what;
    }
}

// The offset is first scaled to 100 ms, so -60 in 150 ms becomes -40, and is then cut at the rest
// position. With the right edge at 1030 those -40 would end at 990, so only -15 remains, which
// stops it at 1015.
TEST(MapBoundsTest, AFlingThrowsOneHundredMillisecondsAndStopsAtTheBand) {
    struct Case {
        const char* what;
        MapBox box;
        engine::Vec2 offset;
        long long ms;
        engine::Vec2 expected;
    } cases[] = {
        {"60 points left in 150 ms", {-300, 1100, -100, 600}, {-60, 0}, 150, {-40, 0}},
        {"right edge would reach W", {-300, 1030, -100, 600}, {-60, 0}, 150, {-15, 0}},
        {"left edge would pass 0", {-30, 1300, -100, 600}, {60, 0}, 150, {15, 0}},
        {"upwards, top edge would reach H", {-300, 1300, -100, 520}, {0, -30}, 100, {0, -5}},
        {"downwards, free", {-300, 1300, -100, 600}, {0, 20}, 200, {0, 10}},
    };
    for (const auto& c : cases) {
        const engine::Vec2 fling = kView.flingOffset(c.box, c.offset, c.ms);
        EXPECT_FLOAT_EQ(fling.x, c.expected.x) << c.what;
        EXPECT_FLOAT_EQ(fling.y, c.expected.y) << c.what;
    }
}

// A scripted movement is cut but not damped: from -100 the left edge can travel 85 to reach -15,
// whatever part of the requested 200 is left over.
TEST(MapBoundsTest, AScriptedScrollStopsWithTheEdgeAtItsRestPosition) {
    const MapBox box{-100, 1100, -50, 550};
    const StepCase cases[] = {
        {"left", box, {200, 0}, {85, 0}},
        {"right", box, {-200, 0}, {-85, 0}},
        {"bottom", box, {0, 100}, {0, 35}},
        {"top", box, {0, -100}, {0, -35}},
        {"within the band", box, {50, -20}, {50, -20}},
    };
    for (const StepCase& c : cases) {
        const engine::Vec2 limited = kView.limitScroll(c.box, c.delta);
        EXPECT_FLOAT_EQ(limited.x, c.expected.x) << c.what;
        EXPECT_FLOAT_EQ(limited.y, c.expected.y) << c.what;
    }
}

} // namespace
