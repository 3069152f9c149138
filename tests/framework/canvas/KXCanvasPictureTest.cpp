#include "engine/scene/RenderTexture.h"
#include "tests/framework/canvas/CanvasFixture.h"

#include <cstdlib>

namespace canvas_test {
namespace {

using engine::Vec2;

class KXCanvasPictureTest : public CanvasFixture {};

// The same size changes nothing; a new size keeps the picture, centred, and the hit rectangle follows.
TEST_F(KXCanvasPictureTest, ResizeKeepsThePictureCentred) {
    KXCanvas* canvas = canvasWithPen(whitePen(), 32);
    stroke(canvas, {{10, 20}});
    engine::RenderTexture* render = canvas->getRender();
    canvas->setCanvasSize(32, 32);
    EXPECT_EQ(canvas->getRender(), render);

    canvas->setCanvasSize(64, 48);
    EXPECT_NE(canvas->getRender(), render);
    EXPECT_EQ(canvas->getCanvasSize(), engine::Size(64, 48));
    EXPECT_EQ(canvas->getContentSize(), engine::Size(64, 48));
    EXPECT_EQ(canvas->getTouchRect(), engine::Rect(0, 0, 64, 48));
    engine::Image* image = picture(canvas);
    EXPECT_EQ(image->getWidth(), 64);
    EXPECT_EQ(image->getHeight(), 48);
    // (10, 20) moves by (16, 8).
    EXPECT_EQ(litCount(*image), 4u);
    EXPECT_TRUE(lit(*image, 26, 28));
    EXPECT_TRUE(lit(*image, 25, 27));
    EXPECT_EQ(canvas->getTempRender()->getPixelsWide(), 64);
}

// clone copies the picture, the pen (a new pen of the same look), the switches and the hit rectangle;
// cloneTo into a larger canvas centres the picture.
TEST_F(KXCanvasPictureTest, CloneCopiesPictureAndPen) {
    KXPen* pen = whitePen(7);
    pen->setPenColor(engine::Color3B(10, 200, 30));
    pen->setPenSize(2.0f);
    KXCanvas* canvas = canvasWithPen(pen, 32);
    stroke(canvas, {{8, 8}});
    canvas->setTouchDrawEnabled(true, false, true, false);
    canvas->setTouchDrawFlipY(true);
    canvas->setCustomizeTouchRect(engine::Rect(2, 2, 10, 10));
    canvas->setEnableUndo(true, 4);
    canvas->pushUndo();

    auto* copy = dynamic_cast<KXCanvas*>(canvas->clone(true, true));
    ASSERT_NE(copy, nullptr);
    EXPECT_TRUE(ImageCompare::imagesMatch(*picture(copy), *picture(canvas), 0, "clone_picture"));
    ASSERT_NE(copy->getPen(), nullptr);
    EXPECT_NE(copy->getPen(), pen);
    EXPECT_EQ(copy->getPen()->getPenColor(), pen->getPenColor());
    EXPECT_FLOAT_EQ(copy->getPen()->getPenSize(), 2.0f);
    EXPECT_EQ(copy->getPen()->getDrawStep(), 7);
    EXPECT_TRUE(copy->isTouchDrawEnabled());
    EXPECT_TRUE(copy->isTouchDrawSmooth());
    EXPECT_TRUE(copy->isTouchDrawFlipY());
    EXPECT_EQ(copy->getTouchRect(), engine::Rect(2, 2, 10, 10));
    EXPECT_TRUE(copy->isEnableUndo());
    EXPECT_EQ(copy->getUndoSize(), 0u);
    EXPECT_EQ(copy->getChildrenCount(), canvas->getChildrenCount());

    KXCanvas* larger = KXCanvas::create(64, 64);
    larger->clear(1, 1, 1, 1);
    canvas->cloneTo(larger);
    engine::Image* image = picture(larger);
    EXPECT_EQ(at(*image, 5, 5), engine::Color4B(0, 0, 0, 0));
    EXPECT_EQ(at(*image, 8 + 16, 8 + 16), engine::Color4B(10, 200, 30, 255));
}

// Key points: fewer than 3 points are kept, a straight run keeps its ends, a turn keeps its corner.
TEST_F(KXCanvasPictureTest, KeyPointsOfPolylines) {
    struct Case {
        const char* name;
        std::vector<Vec2> points;
        std::vector<Vec2> keys;
    };
    const std::vector<Case> cases = {
        {"two", {{0, 0}, {3, 4}}, {{0, 0}, {3, 4}}},
        {"straight", {{0, 0}, {5, 0}, {10, 0}, {15, 0}, {20, 0}, {25, 0}}, {{0, 0}, {25, 0}}},
        {"corner",
         {{0, 0}, {5, 0}, {10, 0}, {15, 0}, {15, 5}, {15, 10}, {15, 15}, {15, 20}},
         {{0, 0}, {15, 0}, {15, 20}}},
    };
    for (const Case& c : cases) {
        std::vector<Vec2> keys{{99, 99}};
        KXCanvas::computeBezierCurveKeyPoint(c.points, keys);
        EXPECT_EQ(keys, c.keys) << c.name;
    }
}

// Canvases do not reseed the C generator: rand() goes on the same whether or not one is made.
TEST_F(KXCanvasPictureTest, CreatingCanvasesKeepsTheRandomSequence) {
    KXCanvas::create(8, 8);
    std::srand(42);
    const int expected = std::rand();
    std::srand(42);
    KXCanvas::create(8, 8);
    KXCanvas::create(8, 8);
    EXPECT_EQ(std::rand(), expected);
}

// On screen the canvas shows its picture with its bottom-left corner at its position, and a temporary
// stroke over it while the stroke lasts; touches are taken in world space.
TEST_F(KXCanvasPictureTest, CanvasShowsItsPictureAndTheLiveStroke) {
    KXCanvas* canvas = canvasWithPen(whitePen(4), 32);
    canvas->setPosition(16, 8);
    canvas->clear(0, 0, 1, 1);
    stroke(canvas, {{16 + 4, 8 + 4}});
    canvas->setTouchDrawEnabled(false, true, false, false);
    stroke(canvas, {{16 + 20, 8 + 20}}, false);
    EXPECT_EQ(at(*picture(canvas), 4, 4), engine::Color4B::WHITE);
    EXPECT_EQ(at(*picture(canvas), 20, 20), engine::Color4B::BLUE);

    beginFrame();
    canvas->visit(m_renderer.get(), engine::Mat4::IDENTITY, engine::Node::FLAGS_TRANSFORM_DIRTY);
    engine::Image* frame = renderAndCapture();
    EXPECT_EQ(at(*frame, 16 + 4, 8 + 4), engine::Color4B::WHITE);
    EXPECT_EQ(at(*frame, 16 + 20, 8 + 20), engine::Color4B::WHITE);
    EXPECT_EQ(at(*frame, 16 + 10, 8 + 10), engine::Color4B::BLUE);
    EXPECT_EQ(at(*frame, 16 + 31, 8 + 31), engine::Color4B::BLUE);
    EXPECT_EQ(at(*frame, 15, 8), engine::Color4B(0, 0, 0, 0));
    EXPECT_EQ(at(*frame, 16, 40), engine::Color4B(0, 0, 0, 0));
}

// The canvas's picture helpers: a visit between beginRenderVisit and endRenderVisit, drawSprite, clear
// with a colour from the list, and reading into an existing image.
TEST_F(KXCanvasPictureTest, PictureHelpers) {
    KXCanvas* canvas = KXCanvas::create(16, 16);
    canvas->setRandomCanvasColorArray({engine::Color3B(0, 128, 255)});
    canvas->clearWithRandomColor();
    engine::Image* image = engine::Image::create();
    ASSERT_TRUE(canvas->readCanvasImage(image));
    EXPECT_EQ(at(*image, 3, 3), engine::Color4B(0, 128, 255, 255));

    engine::Sprite* dot = engine::Sprite::create(brush("red2", 2, engine::Color4B::RED));
    canvas->drawSprite(dot, Vec2(4, 4));
    engine::Sprite* other = engine::Sprite::create(brush("green2", 2, engine::Color4B::GREEN));
    other->setPosition(10, 10);
    canvas->beginRenderVisit();
    other->visit();
    canvas->endRenderVisit(true);
    engine::Image* after = picture(canvas);
    EXPECT_EQ(at(*after, 4, 4), engine::Color4B::RED);
    EXPECT_EQ(at(*after, 10, 10), engine::Color4B::GREEN);
    EXPECT_EQ(at(*after, 7, 7), engine::Color4B(0, 128, 255, 255));
}

} // namespace
} // namespace canvas_test
