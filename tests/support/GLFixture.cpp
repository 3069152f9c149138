/*
 * Sets up real rendering without a window: one headless GL context serves all tests, while the
 * view, renderer, director and temporary folder are made anew for each. A test calls beginFrame,
 * issues its drawing and then reads the picture back through renderAndCapture. Context, view and
 * director each hold a frame size, and the three have to agree.
 */
#include "tests/support/GLFixture.h"

#include "engine/image/Image.h"
#include "engine/platform/Director.h"
#include "engine/storage/FileUtils.h"
#include "engine/render/FrameCapture.h"
#include "engine/render/GLView.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"
#include "engine/storage/UserDefault.h"
#include "tests/support/EngineFixture.h"

namespace testing_support {

engine::HeadlessGLContext* GLFixture::sharedContext() {
    // Made on the first call and kept; if creation fails, the null result stays and each later
    // SetUp fails at its first assertion.
    static std::unique_ptr<engine::HeadlessGLContext> s_context = engine::HeadlessGLContext::create(64, 64);
    return s_context.get();
}

void GLFixture::SetUp() {
    engine::HeadlessGLContext* context = sharedContext();
    ASSERT_NE(context, nullptr) << "no headless GL context (EGL surfaceless on Mesa)";
    ASSERT_TRUE(context->makeCurrent());
    // An earlier test may have resized the shared context through setFrameSize.
    if (context->getFrameWidth() != 64 || context->getFrameHeight() != 64) {
        ASSERT_TRUE(context->setFrameSize(64, 64));
    }
    m_view = engine::GLView::create(context);
    ASSERT_NE(m_view, nullptr);
    // This reference is held until TearDown releases it.
    m_view->retain();
    m_renderer = std::make_unique<engine::Renderer>();
    ASSERT_TRUE(m_renderer->init());
    engine::Director::destroyInstance();
    engine::Director* director = engine::Director::getInstance();
    director->setRenderer(m_renderer.get());
    // The view reads the director's design resolution.
    director->setFrameSize(engine::Size(64, 64));
    director->setDesignResolutionSize(64, 64, engine::DesignResolution::Policy_e::NO_BORDER);
    m_tempFolder = makeTempFolder("render-test-");
    // The store and written files go to this test's own folder, never a folder other tests share.
    engine::UserDefault::destroyInstance();
    m_writableBefore = engine::FileUtils::getInstance()->getWritablePath();
    engine::FileUtils::getInstance()->setWritablePath(m_tempFolder);
}

// Runs even when an assertion stopped SetUp halfway, hence the null and empty checks.
void GLFixture::TearDown() {
    if (engine::HeadlessGLContext* context = sharedContext()) context->setFrameDrawn(true);
    // The director was given a plain pointer to the renderer, so it goes before m_renderer is
    // reset.
    engine::Director::destroyInstance();
    engine::UserDefault::destroyInstance();
    if (!m_tempFolder.empty()) engine::FileUtils::getInstance()->setWritablePath(m_writableBefore);
    m_pool.clear();
    m_renderer.reset();
    engine::SpriteFrameCache::destroyInstance();
    engine::TextureCache::destroyInstance();
    if (m_view) m_view->release();
    m_view = nullptr;
    m_pool.clear();
    if (!m_tempFolder.empty()) removeFolder(m_tempFolder);
}

std::string GLFixture::writePng(engine::Image* image, const std::string& name) const {
    std::string path = tempPath(name);
    // A fatal assertion cannot be used in a function that returns a value, so a failed save is
    // recorded and the path is returned regardless.
    EXPECT_TRUE(image->saveToFile(path, false)) << path;
    return path;
}

void GLFixture::setFrameSize(int width, int height) {
    ASSERT_TRUE(sharedContext()->setFrameSize(width, height));
    m_view->setFrameSize(static_cast<float>(width), static_cast<float>(height));
    engine::Director* director = engine::Director::getInstance();
    director->setFrameSize(engine::Size(static_cast<float>(width), static_cast<float>(height)));
    // Design size equals frame size, so one design unit is one pixel.
    director->setDesignResolutionSize(static_cast<float>(width), static_cast<float>(height),
                                      engine::DesignResolution::Policy_e::NO_BORDER);
}

void GLFixture::beginFrame(const engine::Color4F& clear) { m_renderer->beginFrame(m_view, clear); }

engine::Image* GLFixture::renderAndCapture() {
    m_renderer->render();
    return engine::FrameCapture::captureFrame(sharedContext());
}

} // namespace testing_support
