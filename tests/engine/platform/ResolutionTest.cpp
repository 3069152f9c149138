/*
 * Checks how the NO_BORDER policy fits a 1663×768 design into frames of other shapes. One test
 * body runs once per frame size and compares scale, viewport and visible area, then maps points
 * between frame and design in both directions.
 */
#include "engine/platform/DesignResolution.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

// The viewport is in frame pixels and may start at negative coordinates; the visible size and
// origin are in design units.
struct ResolutionCase {
    Size frame;
    float scale;
    Rect viewport;
    Size visibleSize;
    Vec2 visibleOrigin;
};

class NoBorderTest : public testing::TestWithParam<ResolutionCase> {};

TEST_P(NoBorderTest, FillsTheFrameAndCropsEvenly) {
    const ResolutionCase& c = GetParam();
    DesignResolution r;
    r.set(c.frame, Size(1663, 768), DesignResolution::Policy_e::NO_BORDER);
    EXPECT_FLOAT_EQ(r.getScaleX(), c.scale);
    EXPECT_FLOAT_EQ(r.getScaleY(), c.scale);
    EXPECT_NEAR(r.getViewportRect().origin.x, c.viewport.origin.x, 1e-2);
    EXPECT_NEAR(r.getViewportRect().origin.y, c.viewport.origin.y, 1e-2);
    EXPECT_NEAR(r.getViewportRect().size.width, c.viewport.size.width, 1e-2);
    EXPECT_NEAR(r.getViewportRect().size.height, c.viewport.size.height, 1e-2);
    EXPECT_NEAR(r.getVisibleSize().width, c.visibleSize.width, 1e-2);
    EXPECT_NEAR(r.getVisibleSize().height, c.visibleSize.height, 1e-2);
    EXPECT_NEAR(r.getVisibleOrigin().x, c.visibleOrigin.x, 1e-2);
    EXPECT_NEAR(r.getVisibleOrigin().y, c.visibleOrigin.y, 1e-2);
    // The frame's corners map to the visible area's corners.
    Vec2 bottomLeft = r.frameToDesign(Vec2(0, c.frame.height));
    // Frame y runs downward and design y upward, so the frame's bottom left is at y = frame
    // height.
    EXPECT_NEAR(bottomLeft.x, c.visibleOrigin.x, 1e-2);
    EXPECT_NEAR(bottomLeft.y, c.visibleOrigin.y, 1e-2);
    Vec2 there = r.designToFrame(r.frameToDesign(Vec2(10, 20)));
    EXPECT_NEAR(there.x, 10, 1e-3);
    EXPECT_NEAR(there.y, 20, 1e-3);
}

// The larger of the two ratios wins. For 1920×1080, 1080/768 = 1.40625 beats 1920/1663; the width
// becomes 1663 × 1.40625 = 2338.59, the viewport starts at (1920 - 2338.59) / 2 = -209.30, and
// 209.30 / 1.40625 = 148.83 design units are hidden on each side.
INSTANTIATE_TEST_SUITE_P(
    Frames, NoBorderTest,
    testing::Values(
        // The design size itself.
        ResolutionCase{{1663, 768}, 1.0f, {0, 0, 1663, 768}, {1663, 768}, {0, 0}},
        // 4:3 tablet: scaled by height, cropped left and right.
        ResolutionCase{{1024, 768}, 1.0f, {-319.5f, 0, 1663, 768}, {1024, 768}, {319.5f, 0}},
        // 16:9: scaled by height, cropped left and right.
        ResolutionCase{{1920, 1080}, 1.40625f, {-209.296875f, 0, 2338.59375f, 1080}, {1365.3333f, 768}, {148.8333f, 0}},
        // Wider than the design: scaled by width, cropped top and bottom.
        ResolutionCase{{2400, 800}, 2400.0f / 1663, {0, -154.1792f, 2400, 1108.3584f}, {1663, 554.3333f}, {0, 106.8333f}}));

} // namespace
