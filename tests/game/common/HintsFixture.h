#pragma once

#include "game/common/Common.h"
#include "game/config/ConfigLanguageSetting.h"
#include "game/config/ConfigPlatformQueries.h"
#include "game/config/SoundTemplate.h"

#include "MVFramework/sprite/KXSprite.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/Clock.h"
#include "engine/platform/Director.h"
#include "engine/scene/Scene.h"
#include "engine/storage/FileUtils.h"
#include "tests/support/FrameworkFixture.h"
#include "tests/support/GLFixture.h"

#include <string>

namespace game_common_test {

// GL on Mesa, the framework's state afresh, the virtual clock, the built resource folder, the real sound
// table on the virtual audio engine and a running scene that tests step frame by frame.
class HintsFixture : public testing_support::FrameworkFixture<testing_support::GLFixture> {
protected:
    void SetUp() override {
        FrameworkFixture::SetUp();
        if (HasFatalFailure()) return;
        engine::Clock::useVirtual(true);
        engine::Clock::setVirtualMicroseconds(10'000'000);
        engine::AudioEngine::destroyInstance();
        ConfigPlatformQueries::resetQueries();
        ConfigPlatformQueries::setDeviceLanguageQuery([] { return 0; });
        ConfigLanguageSetting::release();
        m_root = files()->getResourceRoot();
        files()->setResourceRoot(RESOURCE_DIR);
        files()->purgeCachedEntries();
        SoundTemplate::InitData();
        m_scene = engine::Scene::create();
        director()->runWithScene(m_scene);
        step();
    }

    void TearDown() override {
        Common::sound.stopAndClearAll();
        Common::sound.shutdown();
        ConfigDataTemplate<SoundTemplate>::Release();
        engine::AudioEngine::destroyInstance();
        files()->setResourceRoot(m_root);
        ConfigLanguageSetting::release();
        ConfigPlatformQueries::resetQueries();
        FrameworkFixture::TearDown();
    }

    static double seconds() { return static_cast<double>(engine::Clock::microsecond()) / 1e6; }

    void step(int frames = 1) {
        for (int i = 0; i < frames; ++i) director()->stepFrame(1.0f / 60.0f);
    }
    void stepSeconds(float time) { step(static_cast<int>(time * 60.0f + 0.5f)); }

    // A sprite in the scene at the position, scale and rotation, with those saved in its KXBase.
    KXSprite* addSprite(float scale = 1.0f, float rotation = 0.0f, const char* file = "game/01_common/ui/cancel.png") {
        KXSprite* sprite = KXSprite::create(file, true);
        EXPECT_NE(sprite, nullptr) << file;
        if (!sprite) return nullptr;
        sprite->setPosition(engine::Vec2(100, 80));
        sprite->setScale(scale);
        sprite->setRotation(rotation);
        sprite->saveCurrentProperties();
        m_scene->addChild(sprite);
        return sprite;
    }

private:
    std::string m_root;
};

} // namespace game_common_test
