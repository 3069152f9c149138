#include "MVFramework/canvas/KXPenDouble.h"
#include "engine/scene/RenderTexture.h"
#include "tests/framework/canvas/CanvasFixture.h"

namespace canvas_test {
namespace {

using engine::Vec2;

class KXCanvasStrokeTest : public CanvasFixture {};

// A plain stroke with step 10 fed by moves 4 points apart: a stamp where it starts, then one every 10
// points along the stroke, not one per move; the picture holds them at once, the temporary layer
// never shows.
TEST_F(KXCanvasStrokeTest, PlainStrokeStampsEveryStepAlongTheWholeStroke) {
    KXCanvas* canvas = canvasWithPen(whitePen(10));
    int drawing = 0;
    canvas->setOnTouchDrawing([&](KXCanvas*, engine::Touch*) { ++drawing; });
    std::vector<Vec2> points;
    for (int x = 5; x <= 45; x += 4) points.emplace_back(static_cast<float>(x), 32.0f);
    stroke(canvas, points, false);

    EXPECT_TRUE(canvas->isTouchDrawing());
    EXPECT_FALSE(canvas->getTempRender()->isVisible());
    EXPECT_EQ(drawing, 10);
    engine::Image* live = picture(canvas);
    EXPECT_EQ(litColumns(*live, 32), stampColumns({5, 15, 25, 35, 45}));
    EXPECT_EQ(at(*live, 15, 32), engine::Color4B::WHITE);

    canvas->doTouchEnded(touch(45, 32));
    EXPECT_FALSE(canvas->isTouchDrawing());
    engine::Image* done = picture(canvas);
    EXPECT_EQ(litColumns(*done, 32), stampColumns({5, 15, 25, 35, 45}));
    EXPECT_EQ(litCount(*done), 5u * 4u);
}

// The eraser takes the picture's alpha (and premultiplied colour) where the brush is opaque.
TEST_F(KXCanvasStrokeTest, EraserClearsWhereItStamps) {
    KXPen* pen = whitePen(4);
    pen->setPenEraserMode(true);
    KXCanvas* canvas = canvasWithPen(pen);
    canvas->clear(1, 0, 0, 1);
    stroke(canvas, {{10, 20}, {30, 20}});

    engine::Image* image = picture(canvas);
    for (int x : {10, 14, 30}) EXPECT_EQ(at(*image, x, 20), engine::Color4B(0, 0, 0, 0)) << x;
    EXPECT_EQ(at(*image, 10, 40), engine::Color4B::RED);
    EXPECT_EQ(at(*image, 12, 20), engine::Color4B::RED);

    pen->setPenEraserMode(false);
    EXPECT_EQ(pen->getPenBlendMode(), (engine::BlendFunc{GL_ONE, GL_ONE_MINUS_SRC_ALPHA}));
}

// Temporary mode: the live stroke shows in the temporary layer only and the picture keeps nothing.
TEST_F(KXCanvasStrokeTest, TemporaryStrokeLeavesThePictureAlone) {
    KXCanvas* canvas = canvasWithPen(whitePen(4));
    canvas->setTouchDrawEnabled(false, true, false, false);
    stroke(canvas, {{10, 20}, {30, 20}}, false);

    EXPECT_TRUE(canvas->getTempRender()->isVisible());
    EXPECT_EQ(litColumns(*picture(canvas->getTempRender()), 20), stampColumns({10, 14, 18, 22, 26, 30}));
    EXPECT_EQ(litCount(*picture(canvas)), 0u);

    canvas->doTouchEnded(touch(30, 20));
    EXPECT_FALSE(canvas->getTempRender()->isVisible());
    EXPECT_EQ(litCount(*picture(canvas)), 0u);
}

// Smooth mode: moves under 5 points from the last accepted point are ignored (no stamp, no callback);
// at the end the stroke is redrawn through its key points and merged.
TEST_F(KXCanvasStrokeTest, SmoothStrokeIgnoresShortMovesAndMergesTheRedrawnCurve) {
    KXCanvas* canvas = canvasWithPen(whitePen(4));
    canvas->setTouchDrawEnabled(false, false, true, false);
    int drawing = 0;
    canvas->setOnTouchDrawing([&](KXCanvas*, engine::Touch*) { ++drawing; });
    stroke(canvas, {{10, 20}, {13, 20}, {20, 20}, {22, 20}, {30, 20}, {40, 20}}, false);

    EXPECT_EQ(drawing, 3);
    EXPECT_EQ(canvas->getTouchDrawPoints(), (std::vector<Vec2>{{10, 20}, {20, 20}, {30, 20}, {40, 20}}));
    EXPECT_EQ(litCount(*picture(canvas)), 0u);

    canvas->doTouchEnded(touch(40, 20));
    EXPECT_EQ(canvas->getTouchDrawSmoothPoints(), (std::vector<Vec2>{{10, 20}, {40, 20}}));
    EXPECT_FALSE(canvas->getTempRender()->isVisible());
    engine::Image* image = picture(canvas);
    EXPECT_EQ(litColumns(*image, 20), stampColumns({10, 14, 18, 22, 26, 30, 34, 38}));
}

// A double pen paints each pen into its own layer and shows the first pen's stroke below the second's;
// in plain mode the result is merged into the picture at the end.
TEST_F(KXCanvasStrokeTest, DoublePenPutsTheSecondPenOverTheFirst) {
    const std::string red = brush("red4", 4, engine::Color4B::RED);
    const std::string blue = brush("blue2", 2, engine::Color4B::BLUE);
    KXPenDouble* pen = KXPenDouble::create(red.c_str(), 255, blue.c_str());
    ASSERT_NE(pen, nullptr);
    EXPECT_TRUE(pen->isDoublePen());
    KXCanvas* canvas = canvasWithPen(pen);
    stroke(canvas, {{20, 20}});

    engine::Image* image = picture(canvas);
    EXPECT_EQ(at(*image, 20, 20), engine::Color4B::BLUE);
    EXPECT_EQ(at(*image, 19, 19), engine::Color4B::BLUE);
    EXPECT_EQ(at(*image, 18, 18), engine::Color4B::RED);
    EXPECT_EQ(at(*image, 21, 21), engine::Color4B::RED);
    EXPECT_EQ(litCount(*image), 16u);
    EXPECT_FALSE(canvas->getTempRender()->isVisible());
    EXPECT_FALSE(canvas->getPenRender1()->isVisible());
    EXPECT_EQ(pen->getDrawContinuousLineRender(), nullptr);

    EXPECT_EQ(KXPenDouble::create(red.c_str(), 255, "missing.png"), nullptr);
}

// The canvas's own listener: a touch inside draws at once, a second finger is refused while the stroke
// lasts, a touch outside the hit rectangle is refused, and a cancelled touch ends the stroke so that
// the canvas draws again.
TEST_F(KXCanvasStrokeTest, OwnListenerDrawsOneStrokeAndACancelEndsIt) {
    KXCanvas* canvas = canvasWithPen(whitePen(4));
    canvas->setTouchDrawEnabled(true, false, false, false);
    int ended = 0;
    canvas->setOnTouchDrawEnd([&](KXCanvas*, engine::Touch*) { ++ended; });

    EXPECT_FALSE(canvas->touchBegan(touch(70, 10), nullptr));
    ASSERT_TRUE(canvas->touchBegan(touch(10, 10, 1), nullptr));
    EXPECT_TRUE(lit(*picture(canvas), 10, 10));
    EXPECT_FALSE(canvas->touchBegan(touch(40, 40, 2), nullptr));
    canvas->touchMoved(touch(18, 10, 1), nullptr);
    EXPECT_EQ(litColumns(*picture(canvas), 10), stampColumns({10, 14, 18}));

    canvas->touchCancelled(touch(18, 10, 1), nullptr);
    EXPECT_FALSE(canvas->isTouchDrawing());
    EXPECT_FALSE(canvas->getPen()->isDrawContinuousLine());
    EXPECT_EQ(ended, 1);
    EXPECT_TRUE(canvas->touchBegan(touch(40, 40, 3), nullptr));
    canvas->touchEnded(touch(40, 40, 3), nullptr);
    EXPECT_EQ(ended, 2);
    EXPECT_TRUE(lit(*picture(canvas), 40, 40));

    canvas->setTouchDrawEnabled(false, false, false, false);
    EXPECT_FALSE(canvas->touchBegan(touch(30, 30, 4), nullptr));
}

// A touch point is the touch in canvas space plus the offset (added in canvas or in world space), with
// y flipped on request.
TEST_F(KXCanvasStrokeTest, TouchPointsTakeTheOffsetAndTheFlip) {
    KXCanvas* canvas = canvasWithPen(whitePen());
    canvas->setPosition(10, 4);
    canvas->setScale(0.5f);
    const Vec2 world(30, 20), offset(4, 6);
    const Vec2 inNode = canvas->convertToNodeSpace(world) + offset;
    const Vec2 inWorld = canvas->convertToNodeSpace(world + offset);
    ASSERT_FALSE(inNode.equals(inWorld));
    struct Case {
        bool offsetInNode;
        bool flip;
        Vec2 expected;
    };
    const Case cases[] = {{true, false, inNode}, {false, false, inWorld}, {true, true, Vec2(inNode.x, SIZE - inNode.y)}};
    for (const Case& c : cases) {
        canvas->setTouchDrawOffset(offset, c.offsetInNode);
        canvas->setTouchDrawFlipY(c.flip);
        stroke(canvas, {world});
        EXPECT_TRUE(canvas->getPen()->getLastDrawPoint().equals(c.expected, 1e-3f))
            << c.offsetInNode << c.flip << " " << canvas->getPen()->getLastDrawPoint().x << ","
            << canvas->getPen()->getLastDrawPoint().y;
    }
}

// Before setCanvasSize there is nothing to draw into: every operation is a no-op and no stroke starts.
TEST_F(KXCanvasStrokeTest, UnsizedCanvasDoesNothing) {
    auto* canvas = KXCanvas::create(0, 0);
    ASSERT_NE(canvas, nullptr);
    canvas->setPen(whitePen());
    canvas->setEnableUndo(true, 3);
    canvas->clear(1, 1, 1, 1);
    canvas->beginDraw();
    canvas->drawLine(Vec2(1, 1), Vec2(5, 5));
    canvas->endDraw();
    stroke(canvas, {{1, 1}, {9, 9}}, false);
    EXPECT_FALSE(canvas->isTouchDrawing());
    canvas->pushUndo();
    EXPECT_EQ(canvas->getUndoSize(), 0u);
    EXPECT_FALSE(canvas->undo());
    EXPECT_EQ(canvas->getCanvasImageNew(), nullptr);
    EXPECT_EQ(canvas->getRender(), nullptr);
    EXPECT_EQ(canvas->getCanvasSprite(), nullptr);
}

// Immediate mode draws stamps at once into the bound target, with the same result.
TEST_F(KXCanvasStrokeTest, ImmediateModeDrawsTheSameStroke) {
    KXCanvas::setUseRenderQueueMode(false);
    KXCanvas* canvas = canvasWithPen(whitePen(10));
    canvas->clear(0, 0, 1, 1);
    stroke(canvas, {{5, 32}, {25, 32}});
    engine::Image* image = picture(canvas);
    EXPECT_EQ(at(*image, 5, 32), engine::Color4B::WHITE);
    EXPECT_EQ(at(*image, 15, 32), engine::Color4B::WHITE);
    EXPECT_EQ(at(*image, 25, 32), engine::Color4B::WHITE);
    EXPECT_EQ(at(*image, 10, 32), engine::Color4B::BLUE);
    EXPECT_FALSE(canvas->getRender()->isImmediate());
}

} // namespace
} // namespace canvas_test
