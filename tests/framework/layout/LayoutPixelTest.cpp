/*
 * Draws the format-2 test layout once into an image and compares the colours at a few points with
 * what the layout should show there.
 */
#include "engine/image/Image.h"
#include "tests/framework/layout/LayoutFixture.h"
#include "tests/support/ImageCompare.h"

namespace layout_test {
namespace {

using testing_support::ImageCompare;

// The test layout drawn headless on a frame of its own size.
TEST_F(LayoutFixture, TheTestLayoutDrawsItsPicturesAndBackgrounds) {
    // The frame has the layout's own size, so one design unit is one pixel and the spots need no
    // scaling.
    setFrameSize(320, 240);
    KXLayerJson* layout = KXLayerJson::create("game/json/layout_test_v2.json");
    ASSERT_NE(layout, nullptr);
    m_scene->addChild(layout);
    engine::Director::getInstance()->stepFrame(1.0f / 60.0f);

    beginFrame();
    // The fixture leaves the Director without a renderer, so the scene is visited by hand with the
    // test's own, between beginFrame and the capture.
    m_scene->visit(m_renderer.get(), engine::Mat4::IDENTITY, engine::Node::FLAGS_TRANSFORM_DIRTY);
    engine::Image* image = renderAndCapture();
    ASSERT_NE(image, nullptr);
    struct Spot {
        const char* what;
        int x, y; // design coordinates, y up
        engine::Color4B colour;
    };
    const Spot spots[] = {
        {"panel colour background", 5, 235, engine::Color4B(0, 0, 80, 255)},
        {"sprite", 60, 180, engine::Color4B(255, 0, 0, 255)},
        {"sprite edge", 78, 198, engine::Color4B(255, 0, 0, 255)},
        {"outside the sprite", 85, 180, engine::Color4B(0, 0, 80, 255)},
        {"nine-slice image view, stretched", 197, 180, engine::Color4B(0, 255, 0, 255)},
        {"button picture", 243, 197, engine::Color4B(255, 255, 0, 255)},
        {"nested layout's sprite", 280, 60, engine::Color4B(0, 0, 255, 255)},
    };
    for (const Spot& s : spots) {
        // Image rows count from the top, so y is flipped: 235 becomes row 4.
        EXPECT_TRUE(ImageCompare::pixelNear(*image, s.x, 239 - s.y, s.colour, 3)) << s.what;
    }
}

} // namespace
} // namespace layout_test
