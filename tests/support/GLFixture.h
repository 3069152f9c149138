#pragma once

#include "engine/base/AutoreleasePool.h"
#include "engine/base/Color.h"
#include "engine/platform/Director.h"
#include "engine/storage/FileUtils.h"
#include "engine/render/HeadlessGLContext.h"
#include "engine/render/Renderer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

namespace engine {
class GLView;
class Image;
} // namespace engine

namespace testing_support {

// A test with GL: one headless context for the whole test program (made on first use; a test fails,
// never skips, when it cannot be made), a view whose frame and design size are the same (64×64 by
// default), a renderer that is also the director's, a temporary folder, and an autorelease pool
// cleared after the test. The director and the drawing caches start afresh for each test.
class GLFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Resizes the frame; the design resolution follows unless set afterwards.
    void setFrameSize(int width, int height);
    // beginFrame on the view with the clear colour (transparent black by default).
    void beginFrame(const engine::Color4F& clear = engine::Color4F(0, 0, 0, 0));
    // render(), then the whole frame as an image (row 0 at the top).
    engine::Image* renderAndCapture();

    // A path in the test's temporary folder.
    std::string tempPath(const std::string& name) const { return m_tempFolder + name; }
    // Writes an image as PNG into the temporary folder and returns the path.
    std::string writePng(engine::Image* image, const std::string& name) const;

    // The process-wide headless context, or null (with the log line) when EGL is missing. A test may leave
    // its frames undrawn (setFrameDrawn(false)) while it reads none of them; each test starts drawing.
    static engine::HeadlessGLContext* sharedContext();

    static engine::Director* director() { return engine::Director::getInstance(); }
    static engine::FileUtils* files() { return engine::FileUtils::getInstance(); }
    // Frames of the director on the virtual clock.
    void step(int frames = 1, float dt = 1.0f / 60.0f) {
        for (int i = 0; i < frames; ++i) director()->stepFrame(dt);
    }
    void stepSeconds(float seconds) { step(static_cast<int>(std::lround(seconds * 60.0f))); }

    engine::AutoreleasePool m_pool;
    engine::GLView* m_view = nullptr;
    std::unique_ptr<engine::Renderer> m_renderer;
    std::string m_tempFolder;
    std::string m_writableBefore;
};

} // namespace testing_support
