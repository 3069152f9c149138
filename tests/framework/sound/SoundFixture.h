#pragma once

#include "MVFramework/utils/KXUtils.h"
#include "MVFramework/utils/KXUtilsState.h"

#include "engine/audio/AudioEngine.h"
#include "engine/storage/FileUtils.h"
#include "engine/storage/UserDefault.h"
#include "tests/support/EngineFixture.h"

#include <filesystem>
#include <string>
#include <vector>

namespace sound_test {

// An engine on the virtual clock and a fresh virtual audio engine, with the sound service reset and a
// resource folder holding "sound/button.mp3" and "sound/click.mp3" (0.5 s) and "sound/music.mp3" and
// "sound/theme.mp3" (1.2 s), found through the search paths.
class SoundFixture : public testing_support::EngineFixture {
protected:
    using State = engine::AudioEngine::State_e;

    void SetUp() override {
        EngineFixture::SetUp();
        engine::AudioEngine::destroyInstance();
        resetService();
        const std::string data = std::string(TEST_SOURCE_DIR) + "/engine/audio/data/";
        const std::string resources = writablePath() + "res/";
        std::filesystem::create_directories(resources + "sound");
        for (const char* name : {"button", "click"})
            std::filesystem::copy_file(data + "tone_0_5s.mp3", resources + "sound/" + name + ".mp3");
        for (const char* name : {"music", "theme"})
            std::filesystem::copy_file(data + "tone_1_2s.mp3", resources + "sound/" + name + ".mp3");
        m_searchPaths = files()->getSearchPaths();
        files()->setSearchPaths({resources});
        files()->purgeCachedEntries();
    }

    void TearDown() override {
        resetService();
        engine::AudioEngine::destroyInstance();
        files()->setSearchPaths(m_searchPaths);
        files()->purgeCachedEntries();
        EngineFixture::TearDown();
    }

    static void resetService() {
        KXUtils::resetState();
    }

    // The next run reads the switches from the store again, as after a restart.
    static void restart() {
        engine::UserDefault::destroyInstance();
        kxUtilsState().m_bgMusicMute = -1;
        kxUtilsState().m_effectMute = -1;
    }

    static engine::FileUtils* files() { return engine::FileUtils::getInstance(); }
    static engine::AudioEngine* audio() { return engine::AudioEngine::getInstance(); }
    static float heard(int id) { return audio()->getHeardVolume(id); }
    static float own(int id) { return audio()->getVolume(id); }
    static std::string full(const std::string& name) { return files()->fullPathForFilename(name); }

    // Registers the two short effects and returns nothing; their keys are "button" and "click".
    static void registerEffects() {
        KXUtils::addEffect("sound/button.mp3");
        KXUtils::addEffect("sound/click.mp3");
    }

private:
    std::vector<std::string> m_searchPaths;
};

} // namespace sound_test
