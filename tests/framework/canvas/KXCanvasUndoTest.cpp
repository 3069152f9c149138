#include "tests/framework/canvas/CanvasFixture.h"
#include "tests/support/LogCapture.h"

namespace canvas_test {
namespace {

using engine::Vec2;

class KXCanvasUndoTest : public CanvasFixture {
protected:
    KXCanvas* undoCanvas(std::int64_t limit) {
        KXCanvas* canvas = canvasWithPen(whitePen(4));
        canvas->setEnableUndo(true, limit);
        canvas->setOnUndoChanged([this](KXCanvas*, CanvasUndoType type) { m_reports.push_back(type); });
        return canvas;
    }
    // A copy of the picture now.
    engine::Image* snapshot(KXCanvas* canvas) { return picture(canvas); }

    std::vector<CanvasUndoType> m_reports;
};

// Limit 2: three strokes report push, push, push-after-dropping; undo brings back the picture before
// the third stroke, then before the second; an empty stack refuses without a report.
TEST_F(KXCanvasUndoTest, UndoRestoresThePicturesBeforeTheLastStrokes) {
    KXCanvas* canvas = undoCanvas(2);
    stroke(canvas, {{10, 10}, {20, 10}});
    engine::Image* afterFirst = snapshot(canvas);
    stroke(canvas, {{10, 30}, {20, 30}});
    engine::Image* afterSecond = snapshot(canvas);
    stroke(canvas, {{10, 50}, {20, 50}});
    EXPECT_EQ(m_reports, (std::vector<CanvasUndoType>{CANVAS_UNDO_PUSH, CANVAS_UNDO_PUSH,
                                                      CANVAS_UNDO_PUSH_DROPPED_OLDEST}));
    EXPECT_EQ(canvas->getUndoSize(), 2u);

    m_reports.clear();
    ASSERT_TRUE(canvas->undo());
    EXPECT_TRUE(ImageCompare::imagesMatch(*picture(canvas), *afterSecond, 0, "undo_second"));
    ASSERT_TRUE(canvas->undo());
    EXPECT_TRUE(ImageCompare::imagesMatch(*picture(canvas), *afterFirst, 0, "undo_first"));
    EXPECT_FALSE(canvas->isUndoAble());
    EXPECT_FALSE(canvas->undo());
    EXPECT_EQ(m_reports, (std::vector<CanvasUndoType>{CANVAS_UNDO_RESTORE, CANVAS_UNDO_RESTORE}));

    // Drawing goes on into the restored picture.
    stroke(canvas, {{40, 40}});
    EXPECT_TRUE(lit(*picture(canvas), 40, 40));
    EXPECT_TRUE(lit(*picture(canvas), 10, 10));
    EXPECT_FALSE(lit(*picture(canvas), 10, 30));
}

// A limit below 1 keeps one snapshot instead of removing from an empty stack; a stack handed in that is
// larger than the limit shrinks to it at the next push.
TEST_F(KXCanvasUndoTest, LimitsBelowOneAndOversizedStacks) {
    KXCanvas* canvas = undoCanvas(0);
    canvas->pushUndo();
    canvas->pushUndo();
    EXPECT_EQ(canvas->getUndoSize(), 1u);
    EXPECT_EQ(m_reports, (std::vector<CanvasUndoType>{CANVAS_UNDO_PUSH, CANVAS_UNDO_PUSH_DROPPED_OLDEST}));

    auto* handed = new KXCanvas::ImageStack();
    for (int i = 0; i < 4; ++i) {
        engine::Image* image = canvas->getCanvasImageNew();
        handed->pushBack(image);
        image->release();
    }
    canvas->setEnableUndo(true, 2, handed);
    EXPECT_EQ(canvas->getUndoSize(), 4u);
    canvas->pushUndo();
    EXPECT_EQ(canvas->getUndoSize(), 2u);
}

// A new size empties the stack with notification: old snapshots no longer fit the picture.
TEST_F(KXCanvasUndoTest, SizeChangeClearsTheStack) {
    KXCanvas* canvas = undoCanvas(5);
    stroke(canvas, {{10, 10}});
    stroke(canvas, {{20, 20}});
    m_reports.clear();
    canvas->setCanvasSize(32, 32);
    EXPECT_EQ(canvas->getUndoSize(), 0u);
    EXPECT_EQ(m_reports, (std::vector<CanvasUndoType>{CANVAS_UNDO_CLEAR}));
    EXPECT_FALSE(canvas->undo());
    EXPECT_EQ(canvas->getRender()->getPixelsWide(), 32);
}

// Switches: off reports size 0 and nothing to undo; clearing with and without notification; enabling
// again without a stack empties it quietly; releasing turns undo off; the log names each push and undo.
TEST_F(KXCanvasUndoTest, EnableClearAndRelease) {
    KXCanvas* canvas = canvasWithPen(whitePen());
    EXPECT_FALSE(canvas->isEnableUndo());
    EXPECT_EQ(canvas->getUndoSize(), 0u);
    EXPECT_FALSE(canvas->isUndoAble());
    canvas->pushUndo();
    EXPECT_EQ(canvas->getUndoSize(), 0u);

    canvas->setEnableUndo(true, 3);
    canvas->setOnUndoChanged([this](KXCanvas*, CanvasUndoType type) { m_reports.push_back(type); });
    testing_support::LogCapture log;
    canvas->pushUndo();
    canvas->pushUndo();
    EXPECT_TRUE(log.contains("pushUndo: push undo: 2"));
    canvas->clearUndo(false);
    EXPECT_EQ(canvas->getUndoSize(), 0u);
    canvas->pushUndo();
    canvas->clearUndo(true);
    canvas->pushUndo();
    canvas->setEnableUndo(true, 3);
    EXPECT_EQ(canvas->getUndoSize(), 0u);
    EXPECT_EQ(m_reports, (std::vector<CanvasUndoType>{CANVAS_UNDO_PUSH, CANVAS_UNDO_PUSH, CANVAS_UNDO_PUSH,
                                                      CANVAS_UNDO_CLEAR, CANVAS_UNDO_PUSH}));
    canvas->pushUndo();
    EXPECT_TRUE(canvas->undo());
    EXPECT_TRUE(log.contains("undo: undo: 1"));
    canvas->releaseUndoTextures();
    EXPECT_FALSE(canvas->isEnableUndo());
    canvas->setEnableUndo(false, 0);
    EXPECT_FALSE(canvas->isEnableUndo());
}

} // namespace
} // namespace canvas_test
