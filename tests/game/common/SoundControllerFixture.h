/*
 * Gives each sound test its own small world: copied tones in a temporary folder, a search path
 * that leads only there, and extra table rows beside the real ones. SetUp copies the files,
 * switches the search path, loads the table and then adds the rows; TearDown restores the path
 * before the base fixture goes down. The helpers look at one sound from three sides, the
 * controller's record, the audio engine's state and the virtual clock, so a test can tell where
 * they differ.
 */
#pragma once

#include "MVFramework/utils/KXUtilsState.h"
#include "engine/base/Clock.h"
#include "engine/storage/FileUtils.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/GameSoundFixture.h"

#include <filesystem>
#include <string>
#include <vector>

namespace game_common_test {

// An engine on the virtual clock with the game's sound world, the real sound table
// and some rows of its own over files of a temporary resource folder: "sound/a.mp3", "b", "c" (0.5 s) and
// "sound/long.mp3" (1.2 s).
class SoundControllerFixture : public testing_support::GameSoundFixture<testing_support::EngineFixture> {
protected:
    using Table = ConfigDataTemplate<SoundTemplate>;
    using State = engine::AudioEngine::State_e;

    void SetUp() override {
        GameSoundFixture::SetUp();
        // A fatal assertion in the base set-up returns from that function alone, so the failure
        // must be checked before the engine is used here.
        if (HasFatalFailure()) return;
        const std::string data = std::string(TEST_SOURCE_DIR) + "/engine/audio/data/";
        const std::string resources = writablePath() + "res/";
        std::filesystem::create_directories(resources + "sound");
        // All three are copies of the same tone, so only the file name tells them apart.
        for (const char* name : {"a", "b", "c"})
            std::filesystem::copy_file(data + "tone_0_5s.mp3", resources + "sound/" + name + ".mp3");
        std::filesystem::copy_file(data + "tone_1_2s.mp3", resources + "sound/long.mp3");
        m_searchPaths = files()->getSearchPaths();
        files()->setSearchPaths({resources});
        // Lookups remembered under the old paths must not answer for the new ones.
        files()->purgeCachedEntries();

        SoundTemplate::InitData();
        addRow("Test:order", "sound/a.mp3:sound/b.mp3:sound/c.mp3", "Order");
        addRow("Test:pair", "sound/a.mp3:sound/b.mp3");
        addRow("Test:one", "sound/a.mp3");
        addRow("Test:short", "sound/a.mp3");
        addRow("Test:long", "sound/long.mp3");
        addRow("Test:loop", "sound/long.mp3", "NoRepetitionRandom", true);
        // Exclusions are separated by commas, files by colons.
        addRow("Test:blocked", "sound/b.mp3", "NoRepetitionRandom", false, "Test:none,Test:long");
        addRow("Test:self", "sound/c.mp3", "NoRepetitionRandom", false, "Test:self");
        addRow("Test:music", "sound/long.mp3", "Random", true, "", 0.6f);
        addRow("Test:voice", "sound/a.mp3");
        addRow("Test:voice2", "sound/b.mp3");
    }

    void TearDown() override {
        files()->setSearchPaths(m_searchPaths);
        files()->purgeCachedEntries();
        GameSoundFixture::TearDown();
    }

    static void addRow(const std::string& key, const std::string& fileList, const std::string& mode = "NoRepetitionRandom",
                       bool loop = false, const std::string& exclusions = "", float volume = 1.0f) {
        // The row is handed to the table and not deleted here.
        auto* row = new SoundTemplate();
        row->key = key;
        row->files = fileList;
        row->choiceMode = mode;
        row->loop = loop;
        row->exclusions = exclusions;
        row->volume = volume;
        Table::addRow(row);
    }

    // Throws when the key has no record, so a play that creates one must come first.
    static const ConParam& record(const std::string& key) { return *Common::sound.getConParams().at(key); }
    static engine::FileUtils* files() { return engine::FileUtils::getInstance(); }
    static engine::AudioEngine* audio() { return engine::AudioEngine::getInstance(); }
    static bool sounding(int id) { return audio()->getState(id) == State::PLAYING; }
    static double seconds() { return static_cast<double>(engine::Clock::microsecond()) / 1e6; }

    // Steps single frames until the condition holds (at most `limit` seconds) and returns the time it took.
    template <typename Condition>
    double stepUntil(Condition condition, double limit = 5.0) {
        // The condition is tested before the first frame, so one that already holds gives 0. A
        // timeout is not reported: the result is then about `limit`, and the caller has to check
        // an upper bound.
        const double start = seconds();
        while (!condition() && seconds() - start < limit) step();
        return seconds() - start;
    }

private:
    std::vector<std::string> m_searchPaths;
};

} // namespace game_common_test
