/*
 * Checks that the texture and program caches, the renderer and held objects survive the change
 * from one GL context to the next. A Frame owns one context and its view, solidTexture puts a
 * plain picture into the texture cache, and drawSprite renders it and reads the frame back. The
 * renderer outlives the frames and is initialised again for each context. Autoreleased objects are
 * dropped from the pool while their context is still open, except those a test retains on purpose.
 */
#include "engine/base/AutoreleasePool.h"
#include "engine/image/Image.h"
#include "engine/platform/Director.h"
#include "engine/render/FrameCapture.h"
#include "engine/render/GLProgram.h"
#include "engine/render/GLProgramCache.h"
#include "engine/render/GLProgramState.h"
#include "engine/render/GLView.h"
#include "engine/render/HeadlessGLContext.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/RenderTexture.h"
#include "engine/scene/Sprite.h"
#include "tests/support/ImageCompare.h"

#include <gtest/gtest.h>

#include <memory>

using namespace engine;
using testing_support::ImageCompare;

namespace {

constexpr int SIZE = 32;

// A context of its own with a view; the renderer is passed in so that one can outlive contexts.
struct Frame {
    std::unique_ptr<HeadlessGLContext> context;
    // Holds a reference of its own, because the tests clear the autorelease pool while the view is
    // in use.
    GLView* view = nullptr;

    // Returns false without a view when no headless context can be made; the callers stop the test
    // then.
    bool open() {
        context = HeadlessGLContext::create(SIZE, SIZE);
        if (!context) return false;
        view = GLView::create(context.get());
        view->retain();
        // The view reads the director's design resolution.
        Director::getInstance()->setFrameSize(Size(SIZE, SIZE));
        Director::getInstance()->setDesignResolutionSize(SIZE, SIZE, DesignResolution::Policy_e::NO_BORDER);
        return true;
    }
    // The view works on the context, so it goes first. Both members are left empty because the
    // destructor calls this again after an explicit close.
    void close() {
        safeRelease(view);
        view = nullptr;
        context.reset();
    }
    ~Frame() { close(); }
};

Texture2D* solidTexture(const char* key, Color4B c) {
    Image* image = Image::create();
    image->initWithSize(SIZE, SIZE);
    // Four bytes per pixel in RGBA order.
    for (std::size_t i = 0; i < image->getDataLen(); i += 4) {
        std::uint8_t* p = image->getData() + i;
        p[0] = c.r;
        p[1] = c.g;
        p[2] = c.b;
        p[3] = c.a;
    }
    return TextureCache::getInstance()->addImage(image, key);
}

// A sprite filling the frame, drawn through the cached programs and textures of the current context;
// the picture of the frame.
Image* drawSprite(Renderer& renderer, Frame& frame, Texture2D* texture) {
    Sprite* sprite = Sprite::createWithTexture(texture);
    // A texture of the frame's size centred in the frame covers it completely, so any pixel shows
    // the texture's colour.
    sprite->setPosition(SIZE / 2.0f, SIZE / 2.0f);
    // Clearing to opaque black makes a sprite that was not drawn visible as a wrong colour.
    renderer.beginFrame(frame.view, Color4F(0, 0, 0, 1));
    sprite->visit(&renderer, Mat4::IDENTITY, 0);
    renderer.render();
    return FrameCapture::captureFrame(frame.context.get());
}

class ContextTest : public ::testing::Test {
protected:
    // Runs after the test body's locals are gone, so the contexts are already closed when the
    // singletons and the last pooled objects are destroyed.
    void TearDown() override {
        Director::destroyInstance();
        TextureCache::destroyInstance();
        m_pool.clear();
    }
    AutoreleasePool m_pool;
};

TEST_F(ContextTest, ASecondContextDrawsWithTheCachesAndRendererOfTheFirst) {
    // Declared outside the loop so that the same renderer meets both contexts.
    Renderer renderer;
    const Color4B colours[2] = {Color4B(255, 0, 0, 255), Color4B(0, 0, 255, 255)};
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        Frame frame;
        ASSERT_TRUE(frame.open()) << "no headless GL context (EGL surfaceless on Mesa)";
        // Buffers and other GL objects belong to a context, so the renderer has to be set up anew
        // in each round.
        ASSERT_TRUE(renderer.init());
        // The same key in both rounds: the first context's texture must not be found in the second.
        Texture2D* texture = solidTexture("context-test", colours[round]);
        ASSERT_NE(texture, nullptr);
        Image* picture = drawSprite(renderer, frame, texture);
        ASSERT_NE(picture, nullptr);
        // In the second round a texture found under the old key would show red, or nothing,
        // instead of blue.
        EXPECT_TRUE(ImageCompare::pixelNear(*picture, SIZE / 2, SIZE / 2, colours[round], 1));
        EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
        EXPECT_EQ(renderer.getDrawnBatches(), 1u);
        // Drops this round's sprite and picture before the frame closes its context at the end of
        // the iteration.
        m_pool.clear();
    }
}

TEST_F(ContextTest, ObjectsOfAGoneContextLeaveTheNamesOfTheNextAlone) {
    Renderer renderer;
    Frame first;
    ASSERT_TRUE(first.open()) << "no headless GL context (EGL surfaceless on Mesa)";
    Texture2D* oldTexture = solidTexture("old", Color4B(0, 255, 0, 255));
    RenderTexture* oldTarget = RenderTexture::create(8, 8);
    GLProgramState* oldState = GLProgramState::create(
        GLProgram::createWithByteArrays("attribute vec4 a_position; void main() { gl_Position = a_position; }",
                                        "void main() { gl_FragColor = vec4(1.0); }"));
    ASSERT_TRUE(oldTexture && oldTarget && oldState);
    // These references keep the three objects alive past the pool and past their context, so that
    // they are released while the second context is current.
    oldTexture->retain();
    oldTarget->retain();
    oldState->retain();
    m_pool.clear();
    first.close();

    Frame second;
    ASSERT_TRUE(second.open());
    ASSERT_TRUE(renderer.init());
    Texture2D* texture = solidTexture("new", Color4B(255, 0, 0, 255));
    RenderTexture* target = RenderTexture::create(8, 8);
    ASSERT_TRUE(texture && target);
    // Creates programs in the second context as well, so the old program's release below has a
    // live name it could hit.
    ASSERT_TRUE(GLProgramCache::getInstance()->loadDefaultGLPrograms());
    // Names are counted per context, so the new ones are likely the old numbers again.
    oldTexture->release();
    oldTarget->release();
    oldState->release();
    // Had a release deleted by bare number, the new texture would be gone here; the draw that
    // follows checks the program in the same way.
    EXPECT_EQ(glIsTexture(texture->getName()), GL_TRUE);
    EXPECT_EQ(glIsTexture(target->getSprite()->getTexture()->getName()), GL_TRUE);
    Image* picture = drawSprite(renderer, second, texture);
    ASSERT_NE(picture, nullptr);
    EXPECT_TRUE(ImageCompare::pixelNear(*picture, SIZE / 2, SIZE / 2, Color4B(255, 0, 0, 255), 1));
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    m_pool.clear();
}

TEST_F(ContextTest, ASpriteHeldAcrossContextsDrawsWithTheProgramOfTheNext) {
    Renderer renderer;
    Sprite* sprite = nullptr;
    const Color4B colours[2] = {Color4B(0, 255, 0, 255), Color4B(255, 0, 255, 255)};
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        Frame frame;
        ASSERT_TRUE(frame.open()) << "no headless GL context (EGL surfaceless on Mesa)";
        ASSERT_TRUE(renderer.init());
        Texture2D* texture = solidTexture("held", colours[round]);
        // The first round creates the sprite and keeps it beyond the pool; the second reuses it
        // with a texture of the new context.
        if (!sprite) {
            sprite = Sprite::createWithTexture(texture);
            sprite->retain();
            sprite->setPosition(SIZE / 2.0f, SIZE / 2.0f);
        } else {
            // The program stays the one the sprite was made with; only the picture is of this context.
            sprite->setTexture(texture);
        }
        renderer.beginFrame(frame.view, Color4F(0, 0, 0, 1));
        sprite->visit(&renderer, Mat4::IDENTITY, 0);
        renderer.render();
        Image* picture = FrameCapture::captureFrame(frame.context.get());
        ASSERT_NE(picture, nullptr);
        EXPECT_TRUE(ImageCompare::pixelNear(*picture, SIZE / 2, SIZE / 2, colours[round], 1));
        EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
        // Checked after drawing: the sprite's program must now belong to the open context, not to
        // the one it was created in.
        EXPECT_EQ(sprite->getGLProgram()->getContextId(), frame.context->getId());
        m_pool.clear();
    }
    // Balances the retain of the first round, after both contexts are closed.
    sprite->release();
}

} // namespace
