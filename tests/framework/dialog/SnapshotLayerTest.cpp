/*
 * Shows photos in the snapshot viewer, from a captured scene, a file or a texture, and checks
 * flash, layout, scaling and closing. A viewer is made with its close button, gets further
 * buttons, enters the scene and is then given a photo; the layout follows the window size, so that
 * is set before the viewer is created. Clicks reach the test through the fixture's log, while a
 * captured picture is kept by KXUtils and shared with the viewer.
 */
#include "tests/framework/dialog/DialogFixture.h"

#include "MVFramework/button/KXButton.h"
#include "MVFramework/dialog/MVButtonTag.h"
#include "MVFramework/dialog/MVSnapshotLayer.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Sprite.h"

#include <gtest/gtest.h>

namespace dialog_test {
namespace {

// The frame picture is 100 × 150; photos are pictures of the resource folder.
class SnapshotLayerTest : public DialogFixture {
protected:
    // KXUtils keeps the last screenshot beyond the viewer's life, so it is released here, before
    // the base fixture is taken down, and does not reach the next test.
    void TearDown() override {
        KXUtils::releaseLastScreenShot();
        DialogFixture::TearDown();
    }
    MVSnapshotLayer* makeViewer() {
        MVSnapshotLayer* viewer = MVSnapshotLayer::create(logger("click"));
        viewer->addButton("btn.png", MV_TAG_CLOSE, 1.0f, 0, 0, nullptr, nullptr, 0);
        return viewer;
    }
    // The viewer stays hidden after this; a show or snapShow call brings it up.
    void enter(MVSnapshotLayer* viewer) {
        m_scene->addChild(viewer, 100);
        step();
    }
    // Writes a plain blue picture of the given size and loads it through the texture cache.
    engine::Texture2D* photo(const std::string& name, int w, int h) {
        writePicture(name, w, h, engine::Color4B(0, 0, 255, 255));
        return engine::TextureCache::getInstance()->addImage(name);
    }
};

TEST_F(SnapshotLayerTest, ACapturedNodeIsShownFramedAfterTheFlash) {
    MVSnapshotLayer* viewer = makeViewer();
    enter(viewer);
    // A known colour in the lower left 100 × 100 points, to be found again in the captured
    // picture.
    engine::LayerColor* red = engine::LayerColor::create(engine::Color4B(255, 0, 0, 255), 100, 100);
    m_scene->addChild(red);
    KXButton* below = KXButton::create("btn.png");
    below->setPosition(300, 30);
    below->setOnClick(logger("below"));
    m_scene->addChild(below);

    // Frames are stepped without drawing in this fixture, so a renderer is set just for the
    // capture, which has to draw the scene.
    director()->setRenderer(m_renderer.get());
    viewer->snapShow(m_scene, true, false);
    director()->setRenderer(nullptr);
    ASSERT_NE(viewer->getSnapshotSprite(), nullptr);
    engine::Texture2D* texture = viewer->getSnapshotSprite()->getTexture();
    EXPECT_EQ(texture, KXUtils::getLastScreenShotTexture());
    EXPECT_EQ(texture->getPixelsWide(), 480);
    EXPECT_EQ(texture->getPixelsHigh(), 320);
    ASSERT_NE(KXUtils::getLastScreenShotImage(), nullptr);
    // Image rows count from the top: row 310 of 320 is 10 points above the bottom and so inside
    // the red square.
    EXPECT_TRUE(testing_support::ImageCompare::pixelNear(*KXUtils::getLastScreenShotImage(), 10, 310,
                                                         engine::Color4B(255, 0, 0, 255), 2));

    // The flash first: the controls come back 0.55 s after it.
    EXPECT_TRUE(viewer->isVisible());
    ASSERT_NE(viewer->getFlashSprite(), nullptr);
    EXPECT_TRUE(viewer->getFlashSprite()->isVisible());
    EXPECT_FALSE(viewer->getFrameSprite()->isVisible());
    EXPECT_FALSE(viewer->getCloseButton()->isEnabled());
    // At 0.3 s the flash has ended and the frame is still hidden; at 0.6 s the wait is over and
    // the controls are back.
    stepSeconds(0.3f);
    EXPECT_FALSE(viewer->getFlashSprite()->isVisible());
    EXPECT_FALSE(viewer->getFrameSprite()->isVisible());
    stepSeconds(0.3f);
    EXPECT_TRUE(viewer->getFrameSprite()->isVisible());
    EXPECT_TRUE(viewer->getSnapshotSprite()->isVisible());
    EXPECT_TRUE(viewer->getCloseButton()->isVisible());
    EXPECT_TRUE(viewer->getCloseButton()->isEnabled());

    // Shown, the viewer takes every touch.
    tap(300, 30);
    EXPECT_TRUE(takeLog().empty());
}

// A portrait 375 × 667 window: the frame (375 × 360 for a square photo) is as wide as the window, the
// photo 300 points wide.
TEST_F(SnapshotLayerTest, ThePhotoAndItsButtonsAreLaidOutInTheFrame) {
    setWindow(375, 667);
    struct Case {
        std::vector<const char*> files;
        std::vector<float> fromPhotoLeft;
    };
    // A lone button sits at the right: centre 270, so its 20 points end 20 short of the photo's
    // edge. Several share the width with equal gaps: (300 - 40 - 60 - 40) / 4 = 40, which gives
    // centres 40 + 20 = 60, 120 + 30 = 150 and 220 + 20 = 240.
    const Case cases[] = {{{"btn.png"}, {270}}, {{"b40.png", "b60.png", "b40.png"}, {60, 150, 240}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.files.size());
        MVSnapshotLayer* viewer = makeViewer();
        std::vector<KXButton*> buttons;
        for (const char* file : c.files) buttons.push_back(viewer->addButton(file, 7, 1.0f, 0, 0, nullptr, nullptr, 0));
        enter(viewer);
        viewer->show(photo("square.png", 100, 100), false);

        const engine::Rect frame = viewer->getFrameSprite()->getBoundingBox();
        EXPECT_FLOAT_EQ(frame.size.width, 375);
        EXPECT_NEAR(frame.size.height, 360, 1e-3);
        const engine::Rect pb = viewer->getSnapshotSprite()->getBoundingBox();
        EXPECT_FLOAT_EQ(pb.size.width, 300);
        EXPECT_NEAR(pb.getMaxY(), 506, 1e-3);
        EXPECT_EQ(viewer->getCloseButton()->getPosition(), engine::Vec2(370, frame.getMaxY()));
        for (std::size_t i = 0; i < buttons.size(); ++i) {
            EXPECT_NEAR(buttons[i]->getPositionX() - pb.getMinX(), c.fromPhotoLeft[i], 1e-3);
            EXPECT_NEAR(buttons[i]->getPositionY(), (206 + 153.5 + 34 * 2.4) / 2, 1e-3);
            EXPECT_TRUE(buttons[i]->isVisible());
        }
        EXPECT_FLOAT_EQ(viewer->getScale(), 1.0f);
        viewer->removeFromParent();
    }
}

TEST_F(SnapshotLayerTest, ALayerShrunkForATallPhotoIsFullSizeForTheNext) {
    setWindow(375, 667);
    MVSnapshotLayer* viewer = makeViewer();
    enter(viewer);
    viewer->show(photo("tall.png", 100, 300), false);
    // About 0.6. The scale stays on the layer, so the next show has to put it back to 1 before
    // laying out a photo that fits.
    EXPECT_NEAR(viewer->getScale(), 667.0f / 1110.0f, 1e-4);
    viewer->show(photo("square.png", 100, 100), false);
    EXPECT_FLOAT_EQ(viewer->getScale(), 1.0f);

    // Landscape: the frame is as high as the window and 20 points narrower than the photo's shape.
    setWindow(480, 320);
    MVSnapshotLayer* wide = makeViewer();
    enter(wide);
    wide->show(photo("square.png", 100, 100), false);
    EXPECT_NEAR(wide->getFrameSprite()->getBoundingBox().size.width, 300, 1e-3);
    EXPECT_NEAR(wide->getFrameSprite()->getBoundingBox().size.height, 320, 1e-3);
    EXPECT_NEAR(wide->getSnapshotSprite()->getBoundingBox().size.height, 248, 1e-3);
}

TEST_F(SnapshotLayerTest, BackKeyAndCloseButtonHideTheViewerAndReportTheCloseOnce) {
    MVSnapshotLayer* viewer = makeViewer();
    KXButton* share = viewer->addButton("btn.png", 7, 1.0f, 0, 0, nullptr, nullptr, 0);
    KXButton* hidden = viewer->addButton("btn.png", 8, 1.0f, 0, 0, nullptr, nullptr, 0);
    // Hidden by the caller, so showing the viewer must not bring it back, unlike the share button.
    hidden->setVisible(false);
    enter(viewer);
    backKey();
    EXPECT_TRUE(takeLog().empty());
    // Without a texture there is nothing to show, and the viewer stays hidden.
    viewer->show(nullptr, false);
    EXPECT_FALSE(viewer->isVisible());

    viewer->snapShow("btn.png", false);
    EXPECT_TRUE(viewer->isVisible());
    EXPECT_TRUE(share->isVisible());
    EXPECT_FALSE(hidden->isVisible());
    backKey();
    EXPECT_FALSE(viewer->isVisible());
    EXPECT_EQ(takeLog(), Lines{"click 3104 key"});
    // Past the guard of 800 ms, so the silence that follows comes from the hidden viewer and not
    // from the guard.
    advanceMs(801);
    backKey();
    EXPECT_TRUE(takeLog().empty());

    viewer->show(photo("square.png", 100, 100), false);
    EXPECT_FALSE(hidden->isVisible());
    // A point just inside the button's lower left corner, turned into window coordinates because
    // tap expects those.
    const engine::Vec2 close = viewer->getCloseButton()->convertToWorldSpace(engine::Vec2(2, 2));
    tap(close.x, close.y);
    EXPECT_FALSE(viewer->isVisible());
    EXPECT_FALSE(share->isEnabled());
    EXPECT_EQ(takeLog(), Lines{"click 3104"});
}

} // namespace
} // namespace dialog_test
