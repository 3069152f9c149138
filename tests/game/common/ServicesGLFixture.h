#pragma once

#include "MVFramework/base/KXBase.h"
#include "MVFramework/dialog/MVToolbar.h"
#include "MVFramework/skeleton/KXSkeletonDataCache.h"
#include "MVFramework/utils/KXUtils.h"
#include "engine/base/Clock.h"
#include "engine/events/TouchInput.h"
#include "engine/label/FontAtlasCache.h"
#include "engine/platform/Director.h"
#include "engine/storage/FileUtils.h"
#include "engine/storage/UserDefault.h"
#include "engine/render/FrameCapture.h"
#include "engine/render/GLView.h"
#include "engine/image/Image.h"
#include "engine/scene/Scene.h"
#include "game/common/Common.h"
#include "tests/support/GLFixture.h"
#include "tests/support/ImageCompare.h"

#include <cmath>
#include <filesystem>
#include <string>

namespace services_test {

// GL on Mesa with a running scene in a window of the chosen design size that the director draws every
// frame, the virtual clock, the built resource folder behind a temporary folder for the test's own
// pictures, and fresh touch and sound state.
class ServicesGLFixture : public testing_support::GLFixture {
protected:
    void SetUp() override {
        GLFixture::SetUp();
        if (HasFatalFailure()) return;
        engine::Clock::useVirtual(true);
        engine::Clock::setVirtualMicroseconds(10'000'000);
        KXBase::globalMovingTouchId = -1;
        MVToolbar::setBackKeyEnabled(true);
        KXUtils::resetState();
        Common::sound.stopAndClearAll();
        files()->setWritablePath(tempPath(""));
        m_resources = tempPath("res/");
        engine::FileUtils::createDirectory(m_resources);
        m_searchPaths = files()->getSearchPaths();
        files()->setSearchPaths({m_resources, std::string(RESOURCE_DIR) + "/"});
        files()->purgeCachedEntries();
    }

    void TearDown() override {
        engine::TouchInput::destroyInstance();
        Common::sound.stopAndClearAll();
        GLFixture::TearDown();
        KXSkeletonDataCache::getInstance()->removeAllSkeletonData();
        engine::FontAtlasCache::removeAll();
        engine::UserDefault::destroyInstance();
        KXUtils::resetState();
        MVToolbar::setBackKeyEnabled(true);
        files()->setSearchPaths(m_searchPaths);
        files()->purgeCachedEntries();
        engine::Clock::useVirtual(false);
        KXBase::globalMovingTouchId = -1;
    }

    // A window (frame and design alike) drawn by the director, with a running scene.
    void runScene(int width, int height) {
        setFrameSize(width, height);
        director()->setFrameSize(engine::Size(static_cast<float>(width), static_cast<float>(height)));
        director()->setDesignResolutionSize(static_cast<float>(width), static_cast<float>(height),
                                            engine::DesignResolution::Policy_e::NO_BORDER);
        director()->setOpenGLView(m_view);
        m_scene = engine::Scene::create();
        director()->runWithScene(m_scene);
        step(1, 0.0f);
    }

    // A picture of one colour in the test's resource folder.
    void writePicture(const std::string& name, int width, int height, const engine::Color4B& colour) {
        ASSERT_TRUE(testing_support::ImageCompare::solid(width, height, colour)->saveToFile(m_resources + name, false));
    }
    void writePicture(const std::string& name, engine::Image* image) {
        ASSERT_TRUE(image->saveToFile(m_resources + name, false));
    }

    // The last frame drawn (row 0 at the top), released with the pool.
    engine::Image* lastFrame() { return engine::FrameCapture::captureFrame(sharedContext()); }
    // Writes a picture under build/screenshots/.
    static void screenshot(engine::Image* image, const std::string& name) {
        const std::string folder = std::string(TEST_BINARY_DIR) + "/../screenshots/";
        std::filesystem::create_directories(folder);
        EXPECT_TRUE(image->saveToFile(folder + name, false));
    }

    engine::TouchInput* input() const { return engine::TouchInput::getInstance(); }
    void down(float x, float y, int id = 1) { input()->touchBegan(id, {x, y}, engine::TouchInput::Space_e::DESIGN); }
    void move(float x, float y, int id = 1) { input()->touchMoved(id, {x, y}, engine::TouchInput::Space_e::DESIGN); }
    void up(float x, float y, int id = 1) { input()->touchEnded(id, {x, y}, engine::TouchInput::Space_e::DESIGN); }
    void tap(float x, float y, int id = 1) {
        down(x, y, id);
        up(x, y, id);
    }

    std::string m_resources;
    std::vector<std::string> m_searchPaths;
    engine::Scene* m_scene = nullptr;
};

} // namespace services_test
