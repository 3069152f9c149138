/*
 * Gives the canvas tests their brushes, pens, strokes and pixel checks. A test usually makes a pen
 * from a brush file, puts it on a canvas, feeds the canvas a stroke as touch calls, then reads the
 * picture back and looks at single pixels or counts the lit ones.
 */
#pragma once

#include "MVFramework/canvas/KXCanvas.h"
#include "MVFramework/canvas/KXPen.h"
#include "engine/events/Touch.h"
#include "engine/image/Image.h"
#include "engine/scene/RenderTexture.h"
#include "engine/scene/Sprite.h"
#include "tests/support/GLFixture.h"
#include "tests/support/ImageCompare.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

namespace canvas_test {

using testing_support::ImageCompare;

// A 64×64 canvas at the origin and brushes written as PNG files. A stamp of the 2×2 brush placed at
// (x, y) covers the canvas pixels x-1, x and y-1, y; pixels are named in canvas space (y up).
class CanvasFixture : public testing_support::GLFixture {
protected:
    static constexpr int SIZE = 64;

    void SetUp() override {
        GLFixture::SetUp();
        KXCanvas::setUseRenderQueueMode(true);
    }
    void TearDown() override {
        // The mode is a static switch shared by all canvases, so it is set back here in case a
        // test turned it off.
        KXCanvas::setUseRenderQueueMode(true);
        GLFixture::TearDown();
    }

    // A solid square brush.
    std::string brush(const std::string& name, int side, const engine::Color4B& colour) {
        // The file name depends on the given name alone, so brushes that differ in size or colour
        // need different names within a test.
        return writePng(ImageCompare::solid(side, side, colour), name + ".png");
    }
    KXPen* whitePen(int step = 1) {
        KXPen* pen = KXPen::create(brush("white", 2, engine::Color4B::WHITE).c_str());
        // EXPECT_NE records the failure but does not leave the function, hence the null check on
        // the next line; the caller then gets null back.
        EXPECT_NE(pen, nullptr);
        if (pen) pen->setDrawStep(step);
        return pen;
    }
    KXCanvas* canvasWithPen(KXPen* pen, int size = SIZE) {
        KXCanvas* canvas = KXCanvas::create(static_cast<float>(size), static_cast<float>(size));
        EXPECT_NE(canvas, nullptr);
        if (canvas) canvas->setPen(pen);
        return canvas;
    }

    engine::Touch* touch(float x, float y, int id = 1) {
        m_touches.push_back(std::make_unique<engine::Touch>(id, engine::Vec2(x, y), engine::Vec2(x, y)));
        return m_touches.back().get();
    }
    // A stroke through the points, ended unless told otherwise.
    void stroke(KXCanvas* canvas, const std::vector<engine::Vec2>& points, bool end = true) {
        // There must be at least one point, since front() and back() are read unchecked. A single
        // point gives a began and an ended call with no move between them, and the ended call
        // repeats the last position.
        canvas->doTouchBegan(touch(points.front().x, points.front().y));
        for (std::size_t i = 1; i < points.size(); ++i) canvas->doTouchMoved(touch(points[i].x, points[i].y));
        if (end) canvas->doTouchEnded(touch(points.back().x, points.back().y));
    }

    // The picture, released with the pool.
    engine::Image* picture(KXCanvas* canvas) {
        engine::Image* image = canvas->getCanvasImageNew();
        if (image) image->autorelease();
        return image;
    }
    engine::Image* picture(engine::RenderTexture* render) {
        engine::Image* image = render->newImage(true);
        if (image) image->autorelease();
        return image;
    }
    static engine::Color4B at(const engine::Image& image, int x, int y) {
        // Image rows count from the top while y counts from the bottom: in a picture 64 high, y =
        // 0 reads row 63 and y = 63 reads row 0.
        return ImageCompare::pixel(image, x, image.getHeight() - 1 - y);
    }
    // Only alpha counts, so an opaque black pixel is lit and so is a very faint one.
    static bool lit(const engine::Image& image, int x, int y) { return at(image, x, y).a > 0; }
    // The lit columns of one row.
    static std::set<int> litColumns(const engine::Image& image, int y) {
        std::set<int> columns;
        for (int x = 0; x < image.getWidth(); ++x)
            if (lit(image, x, y)) columns.insert(x);
        return columns;
    }
    static std::size_t litCount(const engine::Image& image) {
        std::size_t n = 0;
        for (int y = 0; y < image.getHeight(); ++y)
            for (int x = 0; x < image.getWidth(); ++x) n += lit(image, x, y) ? 1 : 0;
        return n;
    }
    // Stamps of the 2×2 brush at these x along one row.
    static std::set<int> stampColumns(std::initializer_list<int> xs) {
        // A set merges overlapping stamps: x values 10 and 11 give the columns 9, 10 and 11, not
        // four entries.
        std::set<int> columns;
        for (int x : xs) {
            columns.insert(x - 1);
            columns.insert(x);
        }
        return columns;
    }

    // The same points, each within eps.
    static ::testing::AssertionResult samePoints(const std::vector<engine::Vec2>& actual,
                                                 const std::vector<engine::Vec2>& expected, float eps = 1e-3f) {
        auto text = [](const std::vector<engine::Vec2>& points) {
            std::string out;
            for (const engine::Vec2& p : points) out += "(" + std::to_string(p.x) + "," + std::to_string(p.y) + ")";
            return out;
        };
        bool same = actual.size() == expected.size();
        // The sizes are compared first and the loop stops at the first mismatch, so expected is
        // never read past its end.
        for (std::size_t i = 0; same && i < actual.size(); ++i) same = actual[i].equals(expected[i], eps);
        if (same) return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << text(actual) << " instead of " << text(expected);
    }

    // Owns every touch handed out by touch(). The vector holds pointers, so a touch keeps its
    // address when the vector grows, and it lives until the fixture object of that test is
    // destroyed.
    std::vector<std::unique_ptr<engine::Touch>> m_touches;
};

} // namespace canvas_test
