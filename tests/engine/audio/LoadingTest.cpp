/*
 * Exercises how sounds get into the cache, both directly through play and in the background
 * through preload. A background decode only prepares the result; its callback and its log line
 * wait for the next update on the calling thread. The tests therefore follow the order preload,
 * waitForPreloads, update, and look at the state between the steps. The fixture gives each test a
 * fresh engine, which is why the first id is known to be 1.
 */
#include "AudioTest.h"

#include "tests/support/LogCapture.h"

#include <filesystem>
#include <fstream>
#include <thread>

namespace {

using LoadingTest = AudioTest;

// Opening with trunc leaves a file of zero bytes even if an earlier run left one behind.
std::string emptyFile() {
    const std::string path = std::string(TEST_BINARY_DIR) + "/audio_empty.mp3";
    std::ofstream(path, std::ios::trunc).flush();
    return path;
}

// Counts the lines that start with the engine's prefix and contain the name. An empty name is
// found in every line, so for it the prefix alone decides.
int linesNaming(const testing_support::LogCapture& log, const std::string& file) {
    int n = 0;
    for (const std::string& line : log.lines())
        if (line.rfind("AudioEngine: ", 0) == 0 && line.find(file) != std::string::npos) ++n;
    return n;
}

TEST_F(LoadingTest, MissingOrDamagedFilesGiveMinusOneAndOneLogLine) {
    // The last two entries are a directory path and an empty name, so neither leads to a readable
    // sound.
    const std::string files[] = {data("no_such_sound.mp3"), data("damaged.mp3"), emptyFile(), data(""), ""};
    for (const std::string& file : files) {
        testing_support::LogCapture log;
        EXPECT_EQ(m_audio->play(file, true), -1) << file;
        EXPECT_EQ(log.lines().size(), 1u) << file;
        EXPECT_EQ(linesNaming(log, file), 1) << file;
        EXPECT_FALSE(m_audio->isCached(file));
    }
    EXPECT_EQ(m_audio->getState(-1), State::UNKNOWN);
    EXPECT_EQ(m_audio->play(shortTone()), 1); // failures used up no id
}

TEST_F(LoadingTest, PreloadDecodesInTheBackgroundAndCallsBackFromUpdate) {
    std::vector<std::pair<std::string, bool>> results;
    std::thread::id callbackThread;
    auto record = [&](const std::string& file) {
        // The name is captured by value because the callback runs after record has returned. The
        // results and the thread id are captured by reference and live until the test ends.
        return [&, file](bool ok) {
            results.emplace_back(file, ok);
            callbackThread = std::this_thread::get_id();
        };
    };
    testing_support::LogCapture log;
    m_audio->preload(shortTone(), record(shortTone()));
    m_audio->preload(data("damaged.mp3"), record("damaged"));
    m_audio->preload(longTone()); // an empty callback is allowed
    const int early = m_audio->play(longTone()); // may wait for the worker's decode of the same file
    EXPECT_EQ(m_audio->getState(early), State::PLAYING);

    // Waits for the decoding only. The sound is cached afterwards, but no callback has run.
    m_audio->waitForPreloads();
    EXPECT_TRUE(results.empty());
    EXPECT_TRUE(m_audio->isCached(shortTone()));
    EXPECT_TRUE(log.lines().empty()); // the failure is told on the render thread

    // A step of no length is enough to deliver the waiting results, in the order they were
    // requested.
    m_audio->update(0.0f);
    ASSERT_EQ(results.size(), 2u);
    EXPECT_EQ(results[0], std::make_pair(shortTone(), true));
    EXPECT_EQ(results[1], std::make_pair(std::string("damaged"), false));
    EXPECT_EQ(callbackThread, std::this_thread::get_id());
    EXPECT_EQ(linesNaming(log, data("damaged.mp3")), 1);

    m_audio->preload(shortTone(), record("again")); // already cached: still delivered by update
    EXPECT_EQ(results.size(), 2u);
    m_audio->update(0.0f);
    ASSERT_EQ(results.size(), 3u);
    EXPECT_TRUE(results[2].second);
    // A delivered result is gone from the queue and is not reported again.
    m_audio->update(0.0f);
    EXPECT_EQ(results.size(), 3u);
}

TEST_F(LoadingTest, EndDropsPendingPreloadsAndTheEngineStillWorks) {
    bool called = false;
    // All four requests may still be pending when end is called, and their callbacks must not fire
    // in a later update.
    for (int i = 0; i < 4; ++i) m_audio->preload(longTone(), [&](bool) { called = true; });
    const int id = m_audio->play(shortTone(), true);
    m_audio->end();
    EXPECT_EQ(m_audio->getState(id), State::UNKNOWN);
    m_audio->update(kFrame);
    EXPECT_FALSE(called);

    // The callback stores its result, so the flag turns true only if the preload both reports back
    // and succeeds.
    m_audio->preload(shortTone(), [&](bool ok) { called = ok; });
    m_audio->waitForPreloads();
    m_audio->update(kFrame);
    EXPECT_TRUE(called);
}

} // namespace
