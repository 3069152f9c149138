#pragma once

#include "game/GameApp.h"
#include "game/common/Common.h"
#include "game/common/flow/FlowState.h"
#include "game/common/flow/Loading.h"
#include "game/common/save/GameSaveData.h"
#include "game/config/ConfigLanguageSetting.h"
#include "game/config/ConfigPlatformQueries.h"
#include "game/config/ConfigState.h"
#include "game/shell/PBase.h"
#include "game/shell/SceneState.h"

#include "MVFramework/bridge/KXSettings.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/Clock.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/FrameworkFixture.h"
#include "tests/support/RecordingJavaSide.h"

#include <algorithm>
#include <memory>
#include <string>

namespace game_shell_test {

// The engine on the virtual clock over the built resources, a recording Java side, and the game's
// services back at their start before and after each test.
class ShellFixture : public testing_support::FrameworkFixture<testing_support::EngineFixture> {
protected:
    void SetUp() override {
        FrameworkFixture::SetUp();
        resetGame();
        m_resourceRoot = files()->getResourceRoot();
        files()->setResourceRoot(RESOURCE_DIR);
        useSearchPaths({""});
    }

    void TearDown() override {
        if (m_app) m_app->applicationWillTerminate();
        m_app.reset();
        Common::sound.stopAndClearAll();
        Common::sound.shutdown();
        resetGame();
        files()->setResourceRoot(m_resourceRoot);
        FrameworkFixture::TearDown();
    }

    static void resetGame() {
        // A launch sets the loading screen's dresser; the next test starts without it.
        resetFlowState();
        KXSettings::resetToDefaults();
        resetConfigState();
        ConfigPlatformQueries::setDeviceLanguageQuery([] { return 0; });
        ConfigLanguageSetting::release();
        GameSaveData::destroy();
        resetSceneState();
        engine::AudioEngine::destroyInstance();
    }

    // Launches the game as the host does, without a view.
    GameApp& launch() {
        m_app = std::make_unique<GameApp>();
        EXPECT_TRUE(m_app->applicationDidFinishLaunching());
        return *m_app;
    }

    // Moves the interval clock on by whole milliseconds, as time spent away.
    static void passMilliseconds(std::int64_t ms) {
        engine::Clock::setVirtualMicroseconds(engine::Clock::microsecond() + ms * 1000);
    }

    int countRequests(int code) const {
        const auto& all = m_java.requests();
        return static_cast<int>(std::count_if(all.begin(), all.end(), [code](const auto& r) { return r.code == code; }));
    }

    testing_support::RecordingJavaSide m_java;
    std::unique_ptr<GameApp> m_app;
    std::string m_resourceRoot;
};

} // namespace game_shell_test
