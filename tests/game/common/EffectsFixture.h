/*
 * Prepares the shared ground for the effect tests and puts it back afterwards. SetUp saves the
 * file settings before changing them, then starts a scene and runs one frame, so a test body
 * begins with the scene running. TearDown restores the settings and returns to the real clock
 * before the base fixture is torn down.
 */
#pragma once

#include "game/config/ConfigDataTemplateXml.h"
#include "game/config/MessageTemplate.h"

#include "engine/base/Clock.h"
#include "engine/platform/Director.h"
#include "engine/render/GLProgramCache.h"
#include "engine/scene/Scene.h"
#include "engine/storage/FileUtils.h"
#include "engine/storage/UserDefault.h"
#include "tests/support/GLFixture.h"
#include "tests/support/GameSoundFixture.h"

#include <string>
#include <vector>

namespace game_common_test {

// GL on the virtual clock with the built resource folder, the game's sound world with the real sound and
// message tables, and a running scene whose nodes take actions and particle updates.
class EffectsFixture : public testing_support::GameSoundFixture<testing_support::GLFixture> {
protected:
    void SetUp() override {
        GameSoundFixture::SetUp();
        if (HasFatalFailure()) return;
        engine::Clock::useVirtual(true);
        files()->setWritablePath(m_tempFolder);
        m_savedRoot = files()->getResourceRoot();
        m_savedPaths = files()->getSearchPaths();
        files()->setResourceRoot(RESOURCE_DIR);
        // Paths cached under the old root could otherwise still be found after the switch.
        files()->purgeCachedEntries();
        // Removed here and again in TearDown, so a cached program does not pass from one test to
        // another.
        engine::GLProgramCache::getInstance()->removeGLProgram("shader/black.fsh");
        m_scene = engine::Scene::create();
        director()->runWithScene(m_scene);
        step();
    }

    void TearDown() override {
        engine::GLProgramCache::getInstance()->removeGLProgram("shader/black.fsh");
        ConfigDataTemplateXml<MessageTemplate>::Release();
        engine::UserDefault::destroyInstance();
        files()->setResourceRoot(m_savedRoot);
        files()->setSearchPaths(m_savedPaths);
        files()->purgeCachedEntries();
        engine::Clock::useVirtual(false);
        GameSoundFixture::TearDown();
    }

    static engine::Director* director() { return engine::Director::getInstance(); }
    static engine::FileUtils* files() { return engine::FileUtils::getInstance(); }
    static void step(int frames = 1) {
        for (int i = 0; i < frames; ++i) director()->stepFrame(1.0f / 60.0f);
    }
    // Adding 0.5 rounds to the nearest frame: 0.25 s gives 15, and a product just under a whole
    // number does not lose a frame.
    static void stepSeconds(float seconds) { step(static_cast<int>(seconds * 60.0f + 0.5f)); }
    // True once a key has an entry, which remains after the sound has ended; it does not mean the
    // key is sounding now.
    static bool played(const std::string& key) { return Common::sound.getConParams().count(key) > 0; }

    engine::Scene* m_scene = nullptr;
    std::string m_savedRoot;
    std::vector<std::string> m_savedPaths;
};

} // namespace game_common_test
