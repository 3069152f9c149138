#pragma once

#include "game/common/Common.h"
#include "game/common/helpers/HelperState.h"
#include "game/common/helpers/TNUtils.h"
#include "game/config/ConfigDataTemplateXml.h"
#include "game/config/ConfigLanguageSetting.h"
#include "game/config/ConfigPlatformQueries.h"
#include "game/config/ConfigState.h"
#include "game/config/MessageTemplate.h"
#include "game/config/SoundTemplate.h"

#include "MVFramework/canvas/KXCanvas.h"
#include "MVFramework/dialog/MVToolbar.h"
#include "MVFramework/skeleton/KXSkeletonDataCache.h"
#include "MVFramework/utils/KXUtilsState.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/Clock.h"
#include "engine/events/NotificationCenter.h"
#include "engine/storage/UserDefault.h"
#include "tests/support/FrameworkFixture.h"
#include "tests/support/GLFixture.h"
#include "tests/support/RecordingJavaSide.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <functional>
#include <string>

namespace beauty_test {

// GL on Mesa, the virtual clock, a running scene of the game's design size whose frames are stepped
// (not drawn), the recording Java side with the bridge started, the sound table over a fresh virtual
// audio engine, a writable folder of the test's own, and the search path: the test's own "res/" folder
// first, then the built resources.
class BeautyFixture : public testing_support::FrameworkFixture<testing_support::GLFixture> {
protected:
    static constexpr float WIN_W = 1663, WIN_H = 768;
    static constexpr float FRAME = 1.0f / 60.0f;

    void SetUp() override {
        FrameworkFixture::SetUp();
        if (HasFatalFailure()) return;
        engine::Clock::useVirtual(true);
        engine::Clock::setVirtualMicroseconds(10'000'000);
        std::srand(7);
        MVToolbar::s_backKeyEnabled = true;
        MVToolbar::s_keyBackClickedTime = MVToolbar::NEVER;
        engine::FileUtils::createDirectory(tempPath("data/"));
        files()->setWritablePath(tempPath("data/"));
        kxUtilsState().m_started = true;
        kxUtilsState().m_adsLastPosY = -1;
        engine::AudioEngine::destroyInstance();
        engine::UserDefault::destroyInstance();
        resetConfigState();
        ConfigPlatformQueries::setDeviceLanguageQuery([] { return 0; });
        ConfigLanguageSetting::release();
        KXCanvas::setUseRenderQueueMode(true);

        makeResourceFolder({"game", "game/json"});
        useSearchPaths({m_resources, RESOURCE_DIR "/"});
        director()->setFrameSize(engine::Size(WIN_W, WIN_H));
        director()->setDesignResolutionSize(WIN_W, WIN_H, engine::DesignResolution::Policy_e::NO_BORDER);
        SoundTemplate::InitData();
        runFreshScene();
    }

    void TearDown() override {
        Common::sound.stopAndClearAll();
        Common::sound.shutdown();
        resetHelperState();
        ConfigDataTemplate<SoundTemplate>::Release();
        ConfigDataTemplateXml<MessageTemplate>::Release();
        KXSkeletonDataCache::getInstance()->removeAllSkeletonData();
        KXCanvas::setUseRenderQueueMode(true);
        FrameworkFixture::TearDown();
        engine::AudioEngine::destroyInstance();
        engine::UserDefault::destroyInstance();
        ConfigLanguageSetting::release();
        resetConfigState();
        engine::Clock::useVirtual(false);
    }

    void step(int frames = 1) {
        for (int i = 0; i < frames; ++i) director()->stepFrame(FRAME);
    }
    // Frames of 1/60 s until `seconds` have passed.
    void stepSeconds(float seconds) { step(static_cast<int>(std::lround(seconds / FRAME))); }
    // Steps frames until the condition holds, at most `limit` seconds; false when it never did.
    bool stepUntil(const std::function<bool()>& condition, float limit) {
        for (int i = 0; i < static_cast<int>(limit / FRAME) && !condition(); ++i) step();
        return condition();
    }

    testing_support::RecordingJavaSide m_java;
};

} // namespace beauty_test
