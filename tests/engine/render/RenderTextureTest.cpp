/*
 * Draws nodes into RenderTexture objects and checks the result, both read back as an image and
 * shown on screen through the texture's sprite. A pass is opened with begin or beginWithClear,
 * nodes visited before end are drawn into it, and the queued commands run at the renderer's render
 * call unless immediate mode is on. Reading a picture back therefore comes after rendering. Images
 * from newImage are released by the test that asked for them.
 */
#include "engine/image/Image.h"
#include "engine/platform/Director.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/RenderTexture.h"
#include "engine/scene/Sprite.h"
#include "engine/storage/FileUtils.h"
#include "tests/support/GLFixture.h"
#include "tests/support/ImageCompare.h"

#include <gtest/gtest.h>

using namespace engine;
using testing_support::ImageCompare;

namespace {

const Color4B RED(255, 0, 0, 255), GREEN(0, 255, 0, 255), BLUE(0, 0, 255, 255), NONE(0, 0, 0, 0);

class RenderTextureTest : public testing_support::GLFixture {
protected:
    // A 16×8 render texture with red over green (red is the top half).
    RenderTexture* redOverGreen() {
        RenderTexture* rt = RenderTexture::create(16, 8);
        EXPECT_NE(rt, nullptr);
        LayerColor* top = LayerColor::create(RED, 16, 4);
        top->setPosition(0, 4);
        LayerColor* bottom = LayerColor::create(GREEN, 16, 4);
        // The two visits have to lie between begin and end; the calls without arguments send the
        // layers to the open pass.
        rt->beginWithClear(0, 0, 0, 0);
        top->visit();
        bottom->visit();
        rt->end();
        // Runs the queued pass, so callers get a texture that is already filled.
        m_renderer->render();
        return rt;
    }
    // Takes y from the bottom, as nodes do, while image rows count from the top.
    static Color4B at(Image* frame, int x, int y) { return ImageCompare::pixel(*frame, x, frame->getHeight() - 1 - y); }
};

TEST_F(RenderTextureTest, ReadBackIsUprightOrInGlOrderAsAsked) {
    RenderTexture* rt = redOverGreen();
    // True gives the top row first, so row 0 is red; false keeps GL order with the bottom row
    // first, so row 0 is green.
    Image* upright = rt->newImage(true);
    Image* glOrder = rt->newImage(false);
    ASSERT_NE(upright, nullptr);
    ASSERT_NE(glOrder, nullptr);
    EXPECT_EQ(upright->getWidth(), 16);
    EXPECT_EQ(upright->getHeight(), 8);
    EXPECT_TRUE(upright->hasPremultipliedAlpha());
    EXPECT_TRUE(ImageCompare::pixelNear(*upright, 3, 0, RED, 0));
    EXPECT_TRUE(ImageCompare::pixelNear(*upright, 3, 7, GREEN, 0));
    EXPECT_TRUE(ImageCompare::pixelNear(*glOrder, 3, 0, GREEN, 0));
    EXPECT_TRUE(ImageCompare::pixelNear(*glOrder, 3, 7, RED, 0));
    upright->release();
    glOrder->release();

    // The image starts at another size and colour to show that reading replaces its size as well
    // as its pixels.
    Image* existing = ImageCompare::solid(3, 3, BLUE);
    ASSERT_TRUE(rt->readIntoImage(existing, true));
    EXPECT_EQ(existing->getWidth(), 16);
    EXPECT_TRUE(ImageCompare::pixelNear(*existing, 10, 1, RED, 0));
    ASSERT_TRUE(rt->readIntoImage(existing, false));
    EXPECT_TRUE(ImageCompare::pixelNear(*existing, 10, 1, GREEN, 0));
}

TEST_F(RenderTextureTest, ItsSpriteShowsThePictureUprightAroundTheNodeOrigin) {
    RenderTexture* rt = redOverGreen();
    // The 16×8 picture is centred on the node, covering x 24 to 40 and y 28 to 36. So y = 34 is in
    // the red half, y = 29 in the green, and x = 41 and y = 37 are just outside.
    rt->setPosition(32, 32);
    beginFrame();
    rt->visit(m_renderer.get(), Mat4::IDENTITY, Node::FLAGS_TRANSFORM_DIRTY);
    Image* frame = renderAndCapture();
    EXPECT_EQ(at(frame, 26, 34), RED);
    EXPECT_EQ(at(frame, 38, 29), GREEN);
    EXPECT_EQ(at(frame, 41, 32), NONE);
    EXPECT_EQ(at(frame, 32, 37), NONE);
}

TEST_F(RenderTextureTest, NodesDrawWithTheirOwnTransformAndImmediateModeNeedsNoRender) {
    RenderTexture* rt = RenderTexture::create(32, 32);
    // In immediate mode the pass is drawn by the time end returns, so the queue is empty and the
    // picture can be read without a render call.
    rt->setImmediate(true);
    Sprite* box = Sprite::create();
    box->setTextureRect(Rect(0, 0, 4, 2));
    box->setColor(Color3B::BLUE);
    box->setAnchorPoint(Vec2::ZERO);
    box->setPosition(4, 2);
    // The 4×2 box doubles to 8×4 and covers x 4 to 12 and y 2 to 6, so 11,5 is its last pixel
    // inside and 12,6 the first one outside.
    box->setScale(2);
    rt->beginWithClear(1, 0, 0, 1);
    box->visit();
    rt->end();
    EXPECT_EQ(m_renderer->getQueuedCommandCount(), 0u);
    Image* image = rt->newImage(false);
    EXPECT_TRUE(ImageCompare::pixelNear(*image, 5, 3, BLUE, 0));
    EXPECT_TRUE(ImageCompare::pixelNear(*image, 11, 5, BLUE, 0));
    EXPECT_TRUE(ImageCompare::pixelNear(*image, 12, 6, RED, 0));
    EXPECT_TRUE(ImageCompare::pixelNear(*image, 3, 1, RED, 0));
    image->release();

    // The screen afterwards has its own viewport and projection again.
    beginFrame();
    LayerColor::create(GREEN, 8, 8)->visit(m_renderer.get(), Mat4::IDENTITY, Node::FLAGS_TRANSFORM_DIRTY);
    Image* frame = renderAndCapture();
    EXPECT_EQ(at(frame, 7, 7), GREEN);
    EXPECT_EQ(at(frame, 9, 9), NONE);
}

TEST_F(RenderTextureTest, PassesKeepTheirPlaceInTheFrameQueue) {
    // Drawn into inside the scene's visit: the pass runs where it was queued, the screen goes on after.
    RenderTexture* rt = RenderTexture::create(8, 8);
    beginFrame();
    LayerColor::create(RED, 64, 64)->visit(m_renderer.get(), Mat4::IDENTITY, Node::FLAGS_TRANSFORM_DIRTY);
    rt->beginWithClear(0, 0, 1, 1);
    // Visited while the pass is open, between two layers meant for the screen. It covers the left
    // half of the 8×8 texture; the right half keeps the blue clear colour.
    LayerColor::create(GREEN, 4, 8)->visit();
    rt->end();
    LayerColor::create(BLUE, 8, 8)->visit(m_renderer.get(), Mat4::IDENTITY, Node::FLAGS_TRANSFORM_DIRTY);
    Image* frame = renderAndCapture();
    EXPECT_EQ(at(frame, 4, 4), BLUE);
    // The red drawn before the pass must survive: neither the pass's clear nor its viewport may
    // reach the screen.
    EXPECT_EQ(at(frame, 20, 20), RED);
    Image* picture = rt->newImage();
    EXPECT_TRUE(ImageCompare::pixelNear(*picture, 1, 1, GREEN, 0));
    EXPECT_TRUE(ImageCompare::pixelNear(*picture, 6, 1, BLUE, 0));
    picture->release();
}

TEST_F(RenderTextureTest, ClearsAndSavesPngAndJpeg) {
    // The PNG is saved under a bare name, which lands in the writable path; the JPEG gets a full
    // path.
    FileUtils::getInstance()->setWritablePath(tempPath(""));
    // The depth and stencil buffer gives the clearDepth and clearStencil calls something to act
    // on.
    RenderTexture* rt = RenderTexture::create(8, 4, Image::PixelFormat_e::RGBA8888, GL_DEPTH24_STENCIL8_OES);
    ASSERT_NE(rt, nullptr);
    rt->clear(0, 0, 1, 0.5f);
    rt->clearDepth(0.5f);
    rt->clearStencil(3);
    // The clears are queued too, so they must run before the files are written.
    m_renderer->render();
    ASSERT_TRUE(rt->saveToFile("shot.png"));
    // False leaves out the alpha, which is why the JPEG is loaded as RGB888 with full blue.
    ASSERT_TRUE(rt->saveToFile(tempPath("shot.jpg"), false));
    Image* png = Image::create();
    ASSERT_TRUE(png->initWithImageFile(tempPath("shot.png")));
    EXPECT_TRUE(ImageCompare::pixelNear(*png, 2, 2, Color4B(0, 0, 255, 128), 1));
    Image* jpeg = Image::create();
    ASSERT_TRUE(jpeg->initWithImageFile(tempPath("shot.jpg")));
    EXPECT_EQ(jpeg->getPixelFormat(), Image::PixelFormat_e::RGB888);
    // JPEG is lossy, hence the wide tolerance of 8.
    EXPECT_TRUE(ImageCompare::pixelNear(*jpeg, 2, 2, Color4B(0, 0, 255, 255), 8));
}

TEST_F(RenderTextureTest, AutoDrawPutsTheChildrenIntoTheTexture) {
    RenderTexture* rt = RenderTexture::create(8, 8);
    // From here on, visiting the node clears the texture and draws its children into it, with no
    // begin or end in the test.
    rt->setAutoDraw(true);
    rt->setClearFlags(GL_COLOR_BUFFER_BIT);
    rt->setClearColor(Color4F(0, 1, 0, 1));
    LayerColor* child = LayerColor::create(RED, 4, 4);
    // Covers x and y 4 to 8 of the texture, the upper right quarter, so the upright picture is red
    // at column 6, row 1.
    child->setPosition(4, 4);
    rt->addChild(child);
    rt->setPosition(32, 32);
    beginFrame();
    rt->visit(m_renderer.get(), Mat4::IDENTITY, Node::FLAGS_TRANSFORM_DIRTY);
    Image* frame = renderAndCapture();
    // The child is not on the screen where it would lie as a plain child.
    EXPECT_EQ(at(frame, 38, 38), NONE);
    Image* picture = rt->newImage();
    EXPECT_TRUE(ImageCompare::pixelNear(*picture, 6, 1, RED, 0));
    EXPECT_TRUE(ImageCompare::pixelNear(*picture, 1, 6, GREEN, 0));
    picture->release();
}

TEST_F(RenderTextureTest, ReplacedTextureContentsShowThroughTheSprite) {
    RenderTexture* rt = redOverGreen();
    // A picture of another size gives the texture new storage; the target follows it.
    Image* blue = ImageCompare::solid(8, 8, BLUE);
    ASSERT_TRUE(rt->getTexture()->updateWithImage(blue));
    // Has to follow the update, so that the render texture takes over the new size of 8 before the
    // next pass.
    rt->textureChanged();
    EXPECT_EQ(rt->getPixelsWide(), 8);
    // Begins without clearing, so the blue contents stay wherever the small red layer does not
    // cover them.
    rt->begin();
    LayerColor::create(RED, 2, 2)->visit();
    rt->end();
    m_renderer->render();
    Image* picture = rt->newImage(false);
    EXPECT_EQ(picture->getWidth(), 8);
    EXPECT_TRUE(ImageCompare::pixelNear(*picture, 1, 1, RED, 0));
    EXPECT_TRUE(ImageCompare::pixelNear(*picture, 5, 5, BLUE, 0));
    picture->release();
    // A width of zero is refused with null.
    EXPECT_EQ(RenderTexture::create(0, 8), nullptr);
}

} // namespace
