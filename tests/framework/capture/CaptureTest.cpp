/*
 * Exercises the capture half of KXUtils: rendering a node into a picture, taking a render texture
 * or a file as the shot, and keeping the last shot until it is replaced or released. Captures go
 * through the director's renderer, and the results are read back as an image and as a texture in
 * the shared cache, with pixel colours showing which part of the node landed where. A probe node
 * added below the captured one records the global capture state at draw time, which the tests
 * compare with the state left afterwards. The shot, the state and the window size are global, so
 * the fixture resets the shot around each test.
 */
#include "MVFramework/utils/KXUtilsState.h"
#include "tests/framework/capture/CaptureFixture.h"

#include "engine/render/CustomCommand.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/ParallaxNode.h"
#include "engine/scene/RenderTexture.h"
#include "engine/storage/ResourceReader.h"

#include <gtest/gtest.h>

namespace capture_test {
namespace {

using testing_support::ImageCompare;

// Records the capture state when its draw command runs, as a clipping layer reads it.
class StateProbe : public engine::Node {
public:
    // One reading of the globals, taken by value because the capture changes them again before the
    // test can look.
    struct Seen {
        bool capturing = false;
        engine::Vec2 offset;
        engine::Vec2 parallax;
        engine::Rect scissor;
    };

    static StateProbe* create() {
        auto* probe = new StateProbe();
        probe->init();
        probe->autorelease();
        return probe;
    }

    // Visiting the node only queues the command; the lambda reads the state later, when the
    // renderer executes the queue. The recorded values therefore belong to rendering, not to the
    // visit. The screen rectangle (80, 80, 20, 20) is a fixed input whose conversion the tests
    // check for both units.
    void draw(engine::Renderer* renderer, const engine::Mat4&, std::uint32_t) override {
        m_command.init(m_globalZOrder, [this] {
            m_seen.push_back({kxUtilsState().m_isCaptureScreen, kxUtilsState().m_isCaptureScreenOffset,
                              engine::ParallaxNode::getVisitOffset(),
                              KXUtils::captureScissorRect(engine::Rect(80, 80, 20, 20))});
        });
        renderer->addCommand(&m_command);
    }

    // Grows by one entry per executed draw and is not cleared, so a test's first capture is entry
    // 0 and its second is entry 1.
    std::vector<Seen> m_seen;

private:
    // A member rather than a local because the renderer is handed its address and uses it after
    // draw() has returned.
    engine::CustomCommand m_command;
};

class KXUtilsCapture : public CaptureFixture {
protected:
    // Looks in the cache directly, without going through getLastScreenShotTexture(), which may put
    // a missing entry back and so hide that it was gone.
    static engine::Texture2D* cached() {
        return engine::TextureCache::getInstance()->getTextureForKey(KXUtils::SCREENSHOT_KEY);
    }
};

// The node is 80 wide but the window shows 64, so the picture holds the node's lower left 64 × 64
// part: 40 columns of the left squares and 24 of the right ones. Its own position (123, 45) and
// centred anchor must not shift the picture.
TEST_F(KXUtilsCapture, TheVisibleAreaIsCapturedUprightAndTheNodeIsPutBack) {
    engine::Node* node = quadrants();
    engine::Texture2D* texture = KXUtils::captureScreen(node, false);
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture, cached());
    engine::Image* image = KXUtils::getLastScreenShotImage();
    ASSERT_NE(image, nullptr);
    ASSERT_EQ(image->getWidth(), 64);
    ASSERT_EQ(image->getHeight(), 64);
    EXPECT_EQ(texture->getPixelsWide(), 64);

    // Image row 23 shows design y 40, row 24 design y 39.
    EXPECT_EQ(at(image, 0, 0), TOP_LEFT);
    // The four pixels around (39..40, 23..24) surround the point where the squares meet, so a
    // shift by one pixel or an upside-down picture fails here, while the corner pixels alone would
    // miss a small shift.
    EXPECT_EQ(at(image, 39, 23), TOP_LEFT);
    EXPECT_EQ(at(image, 40, 23), TOP_RIGHT);
    EXPECT_EQ(at(image, 63, 0), TOP_RIGHT);
    EXPECT_EQ(at(image, 39, 24), BOTTOM_LEFT);
    EXPECT_EQ(at(image, 40, 24), BOTTOM_RIGHT);
    EXPECT_EQ(at(image, 63, 63), BOTTOM_RIGHT);

    // The capture has to move the node to line it up with the picture, so position, anchor and
    // scale are compared with what quadrants() set.
    EXPECT_EQ(node->getPosition(), engine::Vec2(123, 45));
    EXPECT_EQ(node->getAnchorPoint(), engine::Vec2(0.5f, 0.5f));
    EXPECT_FLOAT_EQ(node->getScaleX(), 1.0f);
    EXPECT_FLOAT_EQ(node->getScaleY(), 1.0f);
}

// The squares meet at design (40, 40) and the rectangle starts at 30, so the edge lies 10 units
// in, and 10 down from the top at 50. With a 128 frame on a 64 design the scale is 2: in frame
// buffer pixels the picture becomes 20 * 2 = 40 wide and the edge moves to 20.
TEST_F(KXUtilsCapture, ARectIsCapturedInDesignUnitsOrInFrameBufferPixels) {
    const struct {
        float frame;
        bool frameSize;
        int size;  // of the picture
        int edge;  // first column and row past the top-left square
    } rows[] = {{64, false, 20, 10}, {128, false, 20, 10}, {128, true, 40, 20}};
    for (const auto& row : rows) {
        setWindow(row.frame, row.frame, 64, 64);
        engine::Node* node = quadrants();
        ASSERT_NE(KXUtils::captureScreen(node, engine::Rect(30, 30, 20, 20), row.frameSize), nullptr);
        const engine::Image* image = KXUtils::getLastScreenShotImage();
        ASSERT_EQ(image->getWidth(), row.size) << row.frame << row.frameSize;
        ASSERT_EQ(image->getHeight(), row.size);
        const int e = row.edge;
        EXPECT_EQ(at(image, e - 1, e - 1), TOP_LEFT) << row.frame << row.frameSize;
        EXPECT_EQ(at(image, e, e - 1), TOP_RIGHT);
        EXPECT_EQ(at(image, e - 1, e), BOTTOM_LEFT);
        EXPECT_EQ(at(image, e, e), BOTTOM_RIGHT);
        EXPECT_FLOAT_EQ(node->getScaleX(), 1.0f);
        EXPECT_FLOAT_EQ(node->getScaleY(), 1.0f);
        EXPECT_EQ(node->getPosition(), engine::Vec2(123, 45));
    }
}

// Uses a frame twice the design size, so that design units and pixels give different numbers and a
// mix-up of the two shows.
TEST_F(KXUtilsCapture, TheCaptureStateHoldsOnlyWhileTheNodeRenders) {
    setWindow(128, 128, 64, 64);
    engine::Node* node = quadrants();
    StateProbe* probe = StateProbe::create();
    node->addChild(probe);

    ASSERT_NE(KXUtils::captureScreen(node, engine::Rect(30, 30, 20, 20), false), nullptr);
    ASSERT_EQ(probe->m_seen.size(), 1u);
    const StateProbe::Seen& design = probe->m_seen[0];
    EXPECT_TRUE(design.capturing);
    // The offset moves the rectangle's corner (30, 30) to the picture's origin; the parallax
    // offset is its opposite.
    EXPECT_EQ(design.offset, engine::Vec2(-30, -30));
    EXPECT_EQ(design.parallax, engine::Vec2(30, 30));
    // Screen pixels (80, 80, 20, 20) are design (40, 40, 10, 10), so (10, 10) on the picture.
    EXPECT_EQ(design.scissor, engine::Rect(10, 10, 10, 10));
    EXPECT_FALSE(kxUtilsState().m_isCaptureScreen);
    EXPECT_FALSE(kxUtilsState().m_isCaptureScreenFrameSize);
    // The offset outlives the capture, unlike the capturing flag and the parallax offset. Readers
    // must therefore check the flag first; the fixture clears the offset after each test.
    EXPECT_EQ(kxUtilsState().m_isCaptureScreenOffset, engine::Vec2(-30, -30));
    EXPECT_EQ(engine::ParallaxNode::getVisitOffset(), engine::Vec2::ZERO);

    ASSERT_NE(KXUtils::captureScreen(node, engine::Rect(30, 30, 20, 20), true), nullptr);
    ASSERT_EQ(probe->m_seen.size(), 2u);
    const StateProbe::Seen& pixels = probe->m_seen[1];
    EXPECT_TRUE(pixels.capturing);
    // In pixels the corner is 30 * 2 = 60, so the scissor starts at 80 - 60 = 20 and keeps its
    // size of 20, with no division by the scale.
    EXPECT_EQ(pixels.offset, engine::Vec2(-60, -60));
    EXPECT_EQ(pixels.scissor, engine::Rect(20, 20, 20, 20));
    EXPECT_FALSE(kxUtilsState().m_isCaptureScreen);
    EXPECT_TRUE(kxUtilsState().m_isCaptureScreenFrameSize); // kept until the next capture

    // Drawn on screen afterwards, the node sees no capture.
    beginFrame();
    node->visit(m_renderer.get(), engine::Mat4::IDENTITY, engine::Node::FLAGS_TRANSFORM_DIRTY);
    m_renderer->render();
    ASSERT_EQ(probe->m_seen.size(), 3u);
    EXPECT_FALSE(probe->m_seen[2].capturing);
}

TEST_F(KXUtilsCapture, ANewShotReplacesTheLastOneAndADroppedEntryComesBack) {
    engine::TextureCache* cache = engine::TextureCache::getInstance();
    ASSERT_NE(KXUtils::captureScreen(quadrants(), false), nullptr);
    engine::Image* first = KXUtils::getLastScreenShotImage();
    // Keeps the first image alive past its replacement, so that its reference count can still be
    // read; a count of 1 then means this reference is the last.
    first->retain();
    const std::size_t textures = cache->getTextureCount();

    ASSERT_NE(KXUtils::captureScreen(quadrants(), engine::Rect(0, 0, 8, 8), false), nullptr);
    // The new shot takes over the same key, so the number of cached textures stays the same
    // instead of growing with each capture.
    EXPECT_EQ(cache->getTextureCount(), textures);
    EXPECT_EQ(first->getReferenceCount(), 1u); // the service let go of it
    EXPECT_NE(KXUtils::getLastScreenShotImage(), first);
    EXPECT_EQ(cached()->getPixelsWide(), 8);
    first->release();

    // A purge of the cache does not lose the shot.
    cache->removeTextureForKey(KXUtils::SCREENSHOT_KEY);
    // Asking for the texture is what brings the entry back under its key; the width of 8 shows it
    // is the second shot and not the first.
    engine::Texture2D* again = KXUtils::getLastScreenShotTexture();
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again, cached());
    EXPECT_EQ(again->getPixelsWide(), 8);

    KXUtils::releaseLastScreenShot();
    EXPECT_EQ(KXUtils::getLastScreenShotImage(), nullptr);
    EXPECT_EQ(KXUtils::getLastScreenShotTexture(), nullptr);
    EXPECT_EQ(cached(), nullptr);
}

// Sources other than a node: a render texture leaves an image behind as a capture does, whereas a
// file leaves only its name and a texture cached under the file's full path.
TEST_F(KXUtilsCapture, ARenderTextureOrAFileCanStandInForAShot) {
    engine::RenderTexture* rt = engine::RenderTexture::create(4, 4);
    engine::LayerColor* top = engine::LayerColor::create(TOP_LEFT, 4, 2);
    top->setPosition(0, 2);
    rt->beginWithClear(0, 0, 1, 1);
    top->visit();
    rt->end();
    // Runs the queued clear and layer drawing, so that the render texture has its content before
    // it is taken as the shot. The red layer covers design y 2 to 4, which is the top two image
    // rows.
    m_renderer->render();
    ASSERT_NE(KXUtils::captureScreenFromRender(rt), nullptr);
    EXPECT_EQ(at(KXUtils::getLastScreenShotImage(), 0, 0), TOP_LEFT);
    EXPECT_EQ(at(KXUtils::getLastScreenShotImage(), 0, 3), engine::Color4B(0, 0, 255, 255));

    const std::string file = writePng(ImageCompare::solid(6, 5, TOP_RIGHT), "shot.png");
    engine::Texture2D* texture = KXUtils::captureScreenFromFile(file.c_str());
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(KXUtils::getLastScreenShotImage(), nullptr);
    EXPECT_EQ(cached(), nullptr);
    EXPECT_EQ(KXUtils::getLastScreenShotTexture(), texture);
    const std::string key = engine::ResourceReader::fullPath(file);
    EXPECT_EQ(engine::TextureCache::getInstance()->getTextureForKey(key), texture);
    // Releasing a file shot must also drop the entry under the file's path, not just the one under
    // the screenshot key.
    KXUtils::releaseLastScreenShot();
    EXPECT_EQ(engine::TextureCache::getInstance()->getTextureForKey(key), nullptr);

    // A file that cannot be loaded is still remembered, and asked for again.
    EXPECT_EQ(KXUtils::captureScreenFromFile(tempPath("missing.png").c_str()), nullptr);
    EXPECT_EQ(kxUtilsState().m_lastScreenShotFileName, tempPath("missing.png"));
    EXPECT_EQ(KXUtils::getLastScreenShotTexture(), nullptr);
}

TEST_F(KXUtilsCapture, WithoutARendererOrASizeThereIsNoShotAndTheNodeIsUntouched) {
    engine::Node* node = quadrants();
    // Half a unit at scale 1 makes no whole pixel, so there is no picture to create. The renderer
    // is still present here, which leaves the size as the reason for the refusal.
    EXPECT_EQ(KXUtils::captureScreen(node, engine::Rect(0, 0, 0.5f, 10), false), nullptr);
    EXPECT_EQ(node->getPosition(), engine::Vec2(123, 45));
    EXPECT_EQ(KXUtils::captureScreen(nullptr, false), nullptr);
    // Taken away last, so that the refusals above cannot be put down to a missing renderer.
    engine::Director::getInstance()->setRenderer(nullptr);
    EXPECT_EQ(KXUtils::captureScreen(node, false), nullptr);
    EXPECT_FALSE(kxUtilsState().m_isCaptureScreen);
    EXPECT_EQ(KXUtils::getLastScreenShotImage(), nullptr);
}

} // namespace
} // namespace capture_test
