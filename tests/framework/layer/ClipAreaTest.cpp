/*
 * Draws layers with a clip area through GL and checks which pixels show, which scissor the
 * renderer has on and which rectangle the layer reports. clipped() makes a layer whose fill
 * reaches beyond the window, so what can be seen of it is the clip. drawFrame() visits the tree to
 * queue its commands, then runs them and returns the picture. The capture tests go through
 * KXUtils::captureScreen(), whose image and settings live outside the fixture and are reset in
 * TearDown().
 */
#include "MVFramework/layer/KXLayer.h"

#include "MVFramework/utils/KXUtils.h"
#include "MVFramework/utils/KXUtilsState.h"
#include "engine/platform/Director.h"
#include "engine/render/CustomCommand.h"
#include "engine/render/GLView.h"
#include "engine/image/Image.h"
#include "engine/render/Renderer.h"
#include "engine/scene/LayerColor.h"
#include "tests/support/GLFixture.h"
#include "tests/support/ImageCompare.h"

#include <gtest/gtest.h>

#include <vector>

namespace kxlayer_test {
namespace {

using testing_support::ImageCompare;

const engine::Color4B RED(255, 0, 0, 255), BLUE(0, 0, 255, 255), NONE(0, 0, 0, 0);

// Records whether the scissor is on, and its box in points, when the renderer reaches it.
class ScissorProbe : public engine::Node {
public:
    struct Seen {
        bool on;
        engine::Rect box;
    };
    static ScissorProbe* create() {
        auto* probe = new ScissorProbe();
        probe->init();
        probe->autorelease();
        return probe;
    }
    void draw(engine::Renderer* renderer, const engine::Mat4&, std::uint32_t) override {
        // The scissor is read inside the command because clips take effect when the queue runs,
        // not while the tree is visited. The lambda holds this, so the probe must live until the
        // frame has been rendered.
        m_command.init(m_globalZOrder, [this, renderer] { seen.push_back({renderer->isScissorEnabled(), renderer->getScissorRect()}); });
        renderer->addCommand(&m_command);
    }
    std::vector<Seen> seen;

private:
    // A member, not a local in draw(): the renderer gets its address and uses it after draw() has
    // returned.
    engine::CustomCommand m_command;
};

// GL on Mesa: a 160 × 120 window, the same design size on the view and the director, and no capture
// state or last screenshot left behind.
class KXLayerClip : public testing_support::GLFixture {
protected:
    void SetUp() override {
        GLFixture::SetUp();
        window(160, 120, 160, 120);
    }
    void TearDown() override {
        // Comes before the base class tears down, while the GL set-up still stands.
        KXUtils::releaseLastScreenShot();
        kxUtilsState().m_isCaptureScreenFrameSize = false;
        kxUtilsState().m_isCaptureScreenOffset = engine::Vec2::ZERO;
        GLFixture::TearDown();
    }

    void window(int frameW, int frameH, float designW, float designH) {
        setFrameSize(frameW, frameH);
        engine::Director* director = engine::Director::getInstance();
        director->setFrameSize(engine::Size(static_cast<float>(frameW), static_cast<float>(frameH)));
        // NO_BORDER takes the larger of the two window-to-design ratios, so the design covers the
        // whole window and what hangs over is cut equally from both ends.
        director->setDesignResolutionSize(designW, designH, engine::DesignResolution::Policy_e::NO_BORDER);
    }

    // A layer clipped to area, filled with colour far beyond it.
    static KXLayer* clipped(const engine::Rect& area, bool inParent, const engine::Color4B& colour) {
        KXLayer* layer = KXLayer::create();
        // inParent chooses whether area is measured in the parent's coordinates or in the layer's
        // own; the two differ once the layer is moved.
        layer->setClipArea(area, inParent);
        engine::LayerColor* fill = engine::LayerColor::create(colour, 1000, 1000);
        // The fill spans -500 to 500 both ways in the layer's space. Its z order of -1 keeps it
        // under children that a test adds later.
        fill->setPosition(-500, -500);
        layer->addChild(fill, -1);
        return layer;
    }

    // The root is visited directly with an identity transform, so a test needs no running scene.
    engine::Image* drawFrame(engine::Node* root) {
        beginFrame();
        root->visit(m_renderer.get(), engine::Mat4::IDENTITY, 0);
        return renderAndCapture();
    }

    // A pixel by its position from the bottom left.
    static engine::Color4B at(const engine::Image* image, int x, int y) {
        // Image rows count from the top: in a picture 120 high, y = 20 is row 99.
        return ImageCompare::pixel(*image, x, image->getHeight() - 1 - y);
    }
    // Whether colour fills exactly the pixel rectangle r (edges tested just inside and outside).
    static void expectOnlyIn(const engine::Image* image, const engine::Rect& r, const engine::Color4B& colour) {
        const int x0 = static_cast<int>(r.getMinX()), y0 = static_cast<int>(r.getMinY());
        // getMaxX() is one past the last pixel. A rectangle of 50 wide at 50 ends in column 99, so
        // 99 must have the colour and 100 must not.
        const int x1 = static_cast<int>(r.getMaxX()) - 1, y1 = static_cast<int>(r.getMaxY()) - 1;
        const int mx = (x0 + x1) / 2, my = (y0 + y1) / 2;
        EXPECT_EQ(at(image, x0, y0), colour);
        EXPECT_EQ(at(image, x1, y1), colour);
        EXPECT_EQ(at(image, mx, my), colour);
        // Where r touches the edge of the image there is no pixel beyond it to compare, so that
        // side is skipped.
        if (x0 > 0) {
            EXPECT_NE(at(image, x0 - 1, my), colour);
        }
        if (y0 > 0) {
            EXPECT_NE(at(image, mx, y0 - 1), colour);
        }
        if (x1 + 1 < image->getWidth()) {
            EXPECT_NE(at(image, x1 + 1, my), colour);
        }
        if (y1 + 1 < image->getHeight()) {
            EXPECT_NE(at(image, mx, y1 + 1), colour);
        }
    }
};

TEST_F(KXLayerClip, NestedClipAreasIntersectAndAMissShowsNothing) {
    // In the first case the areas share 50 to 100 both ways. In the second the inner one starts at
    // x = 110, past the outer one's end at 100; the result must be an empty clip, not a missing
    // one.
    const struct {
        engine::Rect inner;
        engine::Rect shown;
    } cases[] = {{{50, 50, 100, 100}, {50, 50, 50, 50}}, {{110, 10, 20, 20}, {0, 0, 0, 0}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.inner.getMinX());
        engine::Node* root = engine::Node::create();
        KXLayer* outer = clipped(engine::Rect(0, 0, 100, 100), true, BLUE);
        root->addChild(outer);
        KXLayer* inner = clipped(c.inner, true, RED);
        outer->addChild(inner);

        engine::Image* frame = drawFrame(root);
        if (c.shown.size.width > 0) {
            expectOnlyIn(frame, c.shown, RED);
        } else {
            // Not even where the inner area lies inside the window.
            EXPECT_EQ(at(frame, 120, 20), NONE);
            EXPECT_EQ(inner->getScissorRect(), engine::Rect::ZERO);
        }
        EXPECT_EQ(at(frame, 10, 10), BLUE);
        // Column 99 is the last of the outer area. The first inner area alone would reach to 150,
        // so an empty column 100 shows that the outer clip still cuts it.
        EXPECT_EQ(at(frame, 99, 60), c.shown.size.width > 0 ? RED : BLUE);
        EXPECT_EQ(at(frame, 100, 60), NONE);
        EXPECT_EQ(outer->getScissorRect(), engine::Rect(0, 0, 100, 100));
        EXPECT_EQ(inner->getScissorRect(), c.shown);
    }
}

TEST_F(KXLayerClip, EachClipGivesBackTheOneBeforeIt) {
    engine::Node* root = engine::Node::create();
    KXLayer* outer = clipped(engine::Rect(0, 0, 100, 100), true, BLUE);
    root->addChild(outer);
    KXLayer* inner = clipped(engine::Rect(50, 50, 100, 100), true, RED);
    outer->addChild(inner);
    ScissorProbe* inInner = ScissorProbe::create();
    inner->addChild(inInner);
    ScissorProbe* afterInner = ScissorProbe::create();
    // z order 1 places this probe after the inner layer, so it sees the scissor that the inner
    // layer leaves behind: the outer box again.
    outer->addChild(afterInner, 1);
    ScissorProbe* afterOuter = ScissorProbe::create();
    // Outside both layers and drawn last, where no clip remains and the scissor must be off.
    root->addChild(afterOuter, 1);

    drawFrame(root);
    ASSERT_EQ(inInner->seen.size(), 1u);
    EXPECT_TRUE(inInner->seen[0].on);
    EXPECT_EQ(inInner->seen[0].box, engine::Rect(50, 50, 50, 50));
    ASSERT_EQ(afterInner->seen.size(), 1u);
    EXPECT_TRUE(afterInner->seen[0].on);
    EXPECT_EQ(afterInner->seen[0].box, engine::Rect(0, 0, 100, 100));
    ASSERT_EQ(afterOuter->seen.size(), 1u);
    EXPECT_FALSE(afterOuter->seen[0].on);
}

TEST_F(KXLayerClip, TheClipAreaFollowsTheLayerOrItsParentThroughTheViewScaleAndOffset) {
    // 80 × 80 design on a 160 × 120 frame: scale 2, the design's bottom 20 pixels below the frame.
    window(160, 120, 80, 80);
    // In the parent's space x is 10 * 2 = 20 and y is 20 * 2 - 20 = 20, with sides of 40. In the
    // layer's own space its position is added first, so x is (10 + 10) * 2 = 40.
    const struct {
        bool inParent;
        engine::Rect pixels;
    } cases[] = {{true, {20, 20, 40, 40}}, {false, {40, 20, 40, 40}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.inParent);
        engine::Node* root = engine::Node::create();
        KXLayer* layer = clipped(engine::Rect(10, 20, 20, 20), c.inParent, RED);
        layer->setPosition(10, 0);
        root->addChild(layer);
        engine::Image* frame = drawFrame(root);
        expectOnlyIn(frame, c.pixels, RED);
        EXPECT_EQ(layer->getScissorRect(), c.pixels);
    }
}

TEST_F(KXLayerClip, ACaptureClipsWhereTheLayerIsInThePicture) {
    engine::Node* root = engine::Node::create();
    KXLayer* layer = clipped(engine::Rect(20, 20, 30, 30), false, RED);
    layer->setPosition(10, 0);
    root->addChild(layer);

    // Never drawn on screen before.
    ASSERT_NE(KXUtils::captureScreen(root, engine::Rect(0, 0, 160, 120), false), nullptr);
    engine::Image* shot = KXUtils::getLastScreenShotImage();
    ASSERT_NE(shot, nullptr);
    // The area is in the layer's own space and the layer stands at x = 10, so the clip starts at
    // 10 + 20 = 30.
    expectOnlyIn(shot, engine::Rect(30, 20, 30, 30), RED);
    // The flag is global, so it must be down again before the ordinary drawing that follows.
    EXPECT_FALSE(kxUtilsState().m_isCaptureScreen);

    // Drawn on screen, then moved: the capture clips at the new place, and the on-screen record stays.
    drawFrame(root);
    EXPECT_EQ(layer->getScissorRect(), engine::Rect(30, 20, 30, 30));
    layer->setPosition(70, 30);
    ASSERT_NE(KXUtils::captureScreen(root, engine::Rect(20, 10, 120, 100), false), nullptr);
    shot = KXUtils::getLastScreenShotImage();
    ASSERT_EQ(shot->getWidth(), 120);
    // The layer's area now starts at (70 + 20, 30 + 20) = (90, 50). The captured rectangle starts
    // at (20, 10), which leaves (70, 40) in the picture.
    expectOnlyIn(shot, engine::Rect(70, 40, 30, 30), RED);
    EXPECT_EQ(layer->getScissorRect(), engine::Rect(30, 20, 30, 30));
}

TEST_F(KXLayerClip, ACaptureInFrameBufferPixelsScalesTheClipAndKeepsNestedClipsInside) {
    window(160, 120, 80, 60);
    engine::Node* root = engine::Node::create();
    KXLayer* outer = clipped(engine::Rect(10, 10, 40, 40), true, BLUE);
    root->addChild(outer);
    KXLayer* inner = clipped(engine::Rect(30, 30, 40, 20), true, RED);
    outer->addChild(inner);

    ASSERT_NE(KXUtils::captureScreen(root, engine::Rect(0, 0, 80, 60), true), nullptr);
    engine::Image* shot = KXUtils::getLastScreenShotImage();
    // The last argument asks for frame-buffer pixels: at scale 2, 80 points give a picture 160
    // wide.
    ASSERT_EQ(shot->getWidth(), 160);
    // In pixels the outer area spans 20 to 100 both ways and the inner one 60 to 140 across and 60
    // to 100 up, so they share 60 to 100.
    expectOnlyIn(shot, engine::Rect(60, 60, 40, 40), RED);
    EXPECT_EQ(at(shot, 30, 30), BLUE);
    // This point lies in the inner area only, so it would be red if the capture dropped the outer
    // clip.
    EXPECT_EQ(at(shot, 110, 70), NONE);
}

} // namespace
} // namespace kxlayer_test
