#pragma once

#include "tests/game/shell/FrameScene.h"

#include "game/common/Common.h"
#include "game/common/flow/FlowState.h"
#include "game/common/flow/Loading.h"
#include "game/common/save/GameSaveData.h"
#include "game/config/ConfigLanguageSetting.h"
#include "game/config/ConfigPlatformQueries.h"
#include "game/config/ConfigState.h"
#include "game/shell/SceneState.h"

#include "MVFramework/bridge/KXActionCode.h"
#include "MVFramework/bridge/KXSettings.h"
#include "MVFramework/dialog/MVToolbar.h"
#include "MVFramework/skeleton/KXSkeletonDataCache.h"
#include "MVFramework/utils/KXUtils.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/Clock.h"
#include "engine/image/Image.h"
#include "engine/label/FontAtlasCache.h"
#include "engine/platform/Director.h"
#include "engine/render/FrameCapture.h"
#include "engine/render/GLView.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Scene.h"
#include "engine/storage/FileUtils.h"
#include "engine/storage/UserDefault.h"
#include "tests/support/GLFixture.h"
#include "tests/support/RecordingJavaSide.h"

#include <cmath>
#include <filesystem>
#include <string>

namespace game_shell_test {

// A scene of the base drawn by the director on Mesa in the design's window (1663 × 768), over a plain
// background, on the virtual clock, with the built resources, a recording Java side that names a
// temporary folder, and the game's services back at their start around each test.
class ShellGLFixture : public testing_support::GLFixture {
protected:
    static constexpr int WIDTH = 1663;
    static constexpr int HEIGHT = 768;

    void SetUp() override {
        GLFixture::SetUp();
        if (HasFatalFailure()) return;
        engine::Clock::useVirtual(true);
        engine::Clock::setVirtualMicroseconds(10'000'000);
        resetGame();
        files()->setWritablePath(tempPath(""));
        m_searchPaths = files()->getSearchPaths();
        m_resourceRoot = files()->getResourceRoot();
        files()->setResourceRoot(RESOURCE_DIR);
        files()->setSearchPaths({""});
        files()->purgeCachedEntries();
        engine::FileUtils::createDirectory(tempPath("tmp/"));
        m_java.setReturn(KXAction::TEMPORARY_FOLDER, tempPath("tmp/"));

        setFrameSize(WIDTH, HEIGHT);
        director()->setOpenGLView(m_view);
    }

    void TearDown() override {
        Common::sound.stopAndClearAll();
        Common::sound.shutdown();
        GLFixture::TearDown();
        KXSkeletonDataCache::getInstance()->removeAllSkeletonData();
        engine::FontAtlasCache::removeAll();
        resetGame();
        files()->setResourceRoot(m_resourceRoot);
        files()->setSearchPaths(m_searchPaths);
        files()->purgeCachedEntries();
        engine::Clock::useVirtual(false);
    }

    static void resetGame() {
        // A launch sets the loading screen's dresser; the next test starts without it.
        resetFlowState();
        KXUtils::resetState();
        KXBase::globalMovingTouchId = -1;
        MVToolbar::setBackKeyEnabled(true);
        KXSettings::resetToDefaults();
        resetConfigState();
        ConfigPlatformQueries::setDeviceLanguageQuery([] { return 0; });
        ConfigLanguageSetting::release();
        GameSaveData::destroy();
        engine::UserDefault::destroyInstance();
        resetSceneState();
        engine::AudioEngine::destroyInstance();
    }

    // The scene of that number over a plain background, entered and with its corner buttons in.
    FrameScene* showScene(GameNumber number) {
        engine::Scene* scene = engine::Scene::create();
        scene->addChild(engine::LayerColor::create(BACKGROUND), -1);
        FrameScene* layer = FrameScene::create(number);
        EXPECT_NE(layer, nullptr);
        if (!layer) return nullptr;
        scene->addChild(layer);
        if (director()->getRunningScene())
            director()->replaceScene(scene);
        else
            director()->runWithScene(scene);
        stepSeconds(1.2f);
        return layer;
    }

    // The last frame drawn (row 0 at the top).
    engine::Image* lastFrame() { return engine::FrameCapture::captureFrame(sharedContext()); }
    // Writes a picture under build/screenshots/buttons/.
    static void screenshot(engine::Image* image, const std::string& name) {
        const std::string folder = std::string(TEST_BINARY_DIR) + "/../screenshots/buttons/";
        std::filesystem::create_directories(folder);
        EXPECT_TRUE(image->saveToFile(folder + name, false));
    }

    static constexpr engine::Color4B BACKGROUND{40, 90, 200, 255};

    testing_support::RecordingJavaSide m_java;
    std::vector<std::string> m_searchPaths;
    std::string m_resourceRoot;
};

} // namespace game_shell_test
