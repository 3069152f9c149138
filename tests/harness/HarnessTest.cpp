// The test helpers other tests lean on: the log capture under many threads, and the game reset between
// runs that use different data folders.
#include "engine/base/Log.h"
#include "engine/storage/FileUtils.h"
#include "engine/storage/UserDefault.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/GameReset.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

namespace {

// Six writers log while the main thread keeps calling contains and lines, so both sides use the
// capture's storage at once. A lost line would show in the final count.
TEST(LogCaptureThreads, LinesFromManyThreadsAreAllKeptWhileBeingRead) {
    constexpr int THREADS = 6, LINES = 2000;
    testing_support::LogCapture log;
    // Holds the writers back until all six exist, so that their output overlaps instead of running
    // one thread after another.
    std::atomic<bool> go{false};
    std::vector<std::thread> threads;
    for (int t = 0; t < THREADS; ++t)
        threads.emplace_back([t, &go] {
            while (!go) std::this_thread::yield();
            for (int i = 0; i < LINES; ++i) engine::Log::warn("loader", "line %d of %d", i, t);
        });
    go = true;
    // Reading while they write.
    for (int i = 0; i < 200; ++i) {
        (void)log.contains("never there");
        (void)log.lines();
    }
    for (std::thread& thread : threads) thread.join();
    EXPECT_EQ(log.lines().size(), static_cast<std::size_t>(THREADS * LINES));
    EXPECT_TRUE(log.warns("line 1999 of 5"));
}

TEST(LogCaptureThreads, AThreadStillLoggingWhenTheCaptureEndsDoesNoHarm) {
    std::atomic<bool> stop{false};
    std::thread writer([&stop] {
        while (!stop) engine::Log::debug("loader", "busy");
    });
    // Starts and ends a capture fifty times while the writer keeps logging, so a line can arrive
    // during either change.
    for (int i = 0; i < 50; ++i) {
        testing_support::LogCapture log;
        std::this_thread::yield();
    }
    // Must come before the join, as the writer loops until it sees this flag.
    stop = true;
    writer.join();
}

TEST(GameResetStore, TheNextRunOpensTheStoreOfItsOwnDataFolder) {
    const std::string first = testing_support::makeTempFolder("reset-first-");
    const std::string second = testing_support::makeTempFolder("reset-second-");
    engine::FileUtils* files = engine::FileUtils::getInstance();
    const std::string before = files->getWritablePath();

    files->setWritablePath(first);
    engine::UserDefault::getInstance()->setIntegerForKey("guitarNum", 3);
    // Lets go of the first store; the next getInstance then opens one from the writable path set
    // by that time.
    testing_support::resetGameState();
    files->setWritablePath(second);
    engine::UserDefault* store = engine::UserDefault::getInstance();
    EXPECT_EQ(store->getFilePath(), second + engine::UserDefault::FILE_NAME);
    EXPECT_FALSE(store->hasKey("guitarNum"));

    // What the first run set was flushed to its own folder.
    testing_support::resetGameState();
    files->setWritablePath(first);
    EXPECT_EQ(engine::UserDefault::getInstance()->getIntegerForKey("guitarNum"), 3);

    // Reset flushes the store, so it comes before the path is restored and the folders are
    // deleted.
    testing_support::resetGameState();
    files->setWritablePath(before);
    testing_support::removeFolder(first);
    testing_support::removeFolder(second);
}

} // namespace
