/*
 * Draws a progress timer at chosen percentages and counts the green pixels that appear, then
 * drives the percentage through actions. The timer wraps a solid 32×32 sprite placed at (16, 16),
 * so in the frame it covers columns and design rows 16…47. Type, midpoint, change rate and
 * direction decide which part shows, and the helpers turn design rows into image rows with 63 - y.
 * The action tests draw nothing and read only the percentage.
 */
#include "engine/actions/ProgressFromTo.h"
#include "engine/actions/ProgressTo.h"
#include "engine/image/Image.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/ProgressTimer.h"
#include "engine/scene/Sprite.h"
#include "tests/support/GLFixture.h"
#include "tests/support/ImageCompare.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace engine;
using testing_support::ImageCompare;

namespace {

const Color4B GREEN(0, 255, 0, 255), NONE(0, 0, 0, 0);

class ProgressTimerTest : public testing_support::GLFixture {
protected:
    // A 32×32 green bar, its bottom left at (16, 16).
    ProgressTimer* bar() {
        Texture2D* texture = TextureCache::getInstance()->addImage(ImageCompare::solid(32, 32, GREEN), "green");
        ProgressTimer* timer = ProgressTimer::create(Sprite::createWithTexture(texture));
        // With the anchor at the bottom left, the position is the bar's corner and not its middle.
        timer->setAnchorPoint(Vec2::ZERO);
        timer->setPosition(16, 16);
        return timer;
    }
    Image* draw(Node* node) {
        beginFrame();
        node->visit(m_renderer.get(), Mat4::IDENTITY, Node::FLAGS_TRANSFORM_DIRTY);
        return renderAndCapture();
    }
    // Green rows and columns of the bar's square (design y up).
    static int greenRows(Image* frame, int column) {
        int n = 0;
        // Only exact green counts, so a half covered edge pixel would make the row count fall
        // short.
        for (int y = 16; y < 48; ++y) n += ImageCompare::pixel(*frame, column, 63 - y) == GREEN;
        return n;
    }
    static int greenColumns(Image* frame, int row) {
        int n = 0;
        for (int x = 16; x < 48; ++x) n += ImageCompare::pixel(*frame, x, 63 - row) == GREEN;
        return n;
    }
};

TEST_F(ProgressTimerTest, BarFillsFromTheBottomAtZeroHalfAndFull) {
    ProgressTimer* timer = bar();
    ASSERT_NE(timer, nullptr);
    timer->setType(ProgressTimer::Type_e::BAR);
    // The change rate is 0 along x, so the bar keeps its full width and the midpoint's x of 1 has
    // no effect; its y of 0 makes the fill start at the bottom.
    timer->setMidpoint(Vec2(1, 0));
    timer->setBarChangeRate(Vec2(0, 1));
    EXPECT_EQ(timer->getContentSize(), Size(32, 32));
    struct Case {
        float percentage;
        int rows;
    };
    for (const Case& c : {Case{0, 0}, Case{50, 16}, Case{100, 32}}) {
        timer->setPercentage(c.percentage);
        Image* frame = draw(timer);
        // The left edge, the middle and the right edge must agree, which shows that the fill is
        // level and spans the width.
        for (int column : {16, 31, 47}) EXPECT_EQ(greenRows(frame, column), c.rows) << c.percentage << "% column " << column;
        if (c.rows > 0) {
            EXPECT_EQ(ImageCompare::pixel(*frame, 30, 63 - 16), GREEN) << c.percentage;
            EXPECT_EQ(ImageCompare::pixel(*frame, 30, 63 - (16 + c.rows - 1)), GREEN) << c.percentage;
        }
        // The first row past the fill is empty: row 16 at 0%, row 32 at 50%, and row 48, just
        // above the bar, at 100%.
        EXPECT_EQ(ImageCompare::pixel(*frame, 30, 63 - (16 + c.rows)), NONE) << c.percentage;
    }
}

TEST_F(ProgressTimerTest, MidpointAndRateChooseTheGrowingSide) {
    ProgressTimer* timer = bar();
    timer->setType(ProgressTimer::Type_e::BAR);
    timer->setPercentage(25);
    // Growing leftwards from the right edge: columns 40…47.
    timer->setMidpoint(Vec2(1, 0));
    timer->setBarChangeRate(Vec2(1, 0));
    Image* frame = draw(timer);
    // 25% of 32 is 8 columns, ending at the right edge, so 39 is the first empty one.
    EXPECT_EQ(greenColumns(frame, 30), 8);
    EXPECT_EQ(ImageCompare::pixel(*frame, 47, 63 - 30), GREEN);
    EXPECT_EQ(ImageCompare::pixel(*frame, 39, 63 - 30), NONE);
    // Both axes from the middle: a centred 8×8 square.
    timer->setMidpoint(Vec2(0.5f, 0.5f));
    timer->setBarChangeRate(Vec2(1, 1));
    frame = draw(timer);
    // The percentage applies to each axis and not to the area: 8 of 32 both ways, which is a
    // sixteenth of the bar.
    EXPECT_EQ(greenColumns(frame, 32), 8);
    EXPECT_EQ(greenRows(frame, 32), 8);
}

TEST_F(ProgressTimerTest, RadialSweepsClockwiseFromTwelve) {
    ProgressTimer* timer = bar();
    timer->setType(ProgressTimer::Type_e::RADIAL);
    timer->setPercentage(25);
    Image* frame = draw(timer);
    // The top right quarter only.
    EXPECT_EQ(ImageCompare::pixel(*frame, 40, 63 - 40), GREEN);
    // The bar's middle is (32, 32). The points tested lie 8 off it on both axes, one to a quarter,
    // well away from the edges of the sweep.
    EXPECT_EQ(ImageCompare::pixel(*frame, 24, 63 - 40), NONE);
    EXPECT_EQ(ImageCompare::pixel(*frame, 40, 63 - 24), NONE);
    timer->setReverseDirection(true);
    frame = draw(timer);
    // Reversed, the same 25% runs anticlockwise from twelve and fills the top left quarter.
    EXPECT_EQ(ImageCompare::pixel(*frame, 24, 63 - 40), GREEN);
    EXPECT_EQ(ImageCompare::pixel(*frame, 40, 63 - 40), NONE);
    timer->setReverseDirection(false);
    timer->setPercentage(75);
    frame = draw(timer);
    // Three quarters of a clockwise turn reach the bottom left and leave only the top left empty.
    EXPECT_EQ(ImageCompare::pixel(*frame, 24, 63 - 24), GREEN);
    EXPECT_EQ(ImageCompare::pixel(*frame, 24, 63 - 40), NONE);
    timer->setPercentage(100);
    frame = draw(timer);
    // A full turn leaves no gap across the row, also where the sweep starts and ends.
    EXPECT_EQ(greenColumns(frame, 40), 32);
}

TEST_F(ProgressTimerTest, ProgressActionsMoveThePercentage) {
    ProgressTimer* timer = bar();
    timer->setPercentage(25);
    ProgressTo* to = ProgressTo::create(1.0f, 55);
    to->startWithTarget(timer);
    to->step(0);
    // The action starts from the timer's own 25, so halfway to 55 is 25 + 30 * 0.5 = 40.
    EXPECT_FLOAT_EQ(timer->getPercentage(), 25);
    to->step(0.5f);
    EXPECT_FLOAT_EQ(timer->getPercentage(), 40);
    to->step(0.5f);
    EXPECT_TRUE(to->isDone());
    EXPECT_FLOAT_EQ(timer->getPercentage(), 55);

    ProgressFromTo* fromTo = ProgressFromTo::create(2.0f, 100, 0);
    ProgressFromTo* back = fromTo->reverse();
    ASSERT_NE(back, nullptr);
    back->startWithTarget(timer);
    back->step(0);
    // The reverse runs from 0 to 100 over the same 2 s. Its first step sets 0 although the timer
    // stood at 55, and 1.5 s in gives 75.
    EXPECT_FLOAT_EQ(timer->getPercentage(), 0);
    back->step(1.5f);
    EXPECT_FLOAT_EQ(timer->getPercentage(), 75);
    ASSERT_NE(fromTo->clone(), nullptr);
    EXPECT_FLOAT_EQ(fromTo->clone()->getDuration(), 2.0f);

    // Percentages stay in 0…100; other targets are left alone.
    timer->setPercentage(130);
    EXPECT_FLOAT_EQ(timer->getPercentage(), 100);
    Node* plain = Node::create();
    ProgressTo* ignored = ProgressTo::create(1.0f, 50);
    ignored->startWithTarget(plain);
    ignored->step(0);
    ignored->step(1);
    // A target that is not a progress timer does not stop the action from running out its time.
    EXPECT_TRUE(ignored->isDone());
}

} // namespace
