#pragma once

// The game as the headless host runs it, for tests that play it from launch: a fresh game state, a data
// folder and a resource folder of the test's choosing, a small frame, and the log collected under a lock
// (the loader threads log too).
#include "engine/base/Clock.h"
#include "engine/base/Log.h"
#include "engine/render/HeadlessGLContext.h"
#include "engine/storage/UserDefault.h"
#include "game/GameApp.h"
#include "host/HostOptions.h"
#include "host/HostRunner.h"
#include "host/InputScript.h"
#include "tests/support/GameReset.h"

#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace game_run {

class CollectedLog {
public:
    CollectedLog() {
        m_previous = engine::Log::setSink([this](engine::Log::Level_e level, const std::string& tag, const std::string& text) {
            std::lock_guard<std::mutex> lock(m_mutex);
            if (level >= engine::Log::Level_e::WARN) m_warnings.push_back(tag + ": " + text);
        });
    }
    ~CollectedLog() { engine::Log::setSink(m_previous); }
    CollectedLog(const CollectedLog&) = delete;
    CollectedLog& operator=(const CollectedLog&) = delete;

    std::vector<std::string> warnings() const {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_warnings;
    }

private:
    mutable std::mutex m_mutex;
    std::vector<std::string> m_warnings;
    engine::Log::Sink m_previous;
};

// One launch of the game. start() resets the game's state first; the destructor ends the run.
class HeadlessGame {
public:
    HeadlessGame(const std::string& dataDir, const std::string& resourceDir, long frames, std::uint32_t seed = 1,
                 bool debugMenu = false) {
        m_options.mode = HostOptions::Mode_e::HEADLESS;
        m_options.dataDir = dataDir;
        m_options.resourceDir = resourceDir;
        m_options.frames = frames;
        m_options.seed = seed;
        m_options.debugMenu = debugMenu;
        m_options.frameWidth = 416;
        m_options.frameHeight = 192;
    }
    ~HeadlessGame() {
        m_runner.reset();
        m_app.reset();
        testing_support::resetGameState();
        engine::Clock::useVirtual(false);
    }
    HeadlessGame(const HeadlessGame&) = delete;
    HeadlessGame& operator=(const HeadlessGame&) = delete;

    bool start() {
        engine::Clock::useVirtual(true);
        testing_support::resetGameState();
        m_app = std::make_unique<GameApp>();
        m_runner = std::make_unique<HostRunner>(m_options, *m_app);
        auto context = engine::HeadlessGLContext::create(m_options.frameWidth, m_options.frameHeight);
        return context && m_runner->start(std::move(context));
    }
    // Plays the script for the run's frame count; 0 when every line held.
    int play(const std::string& text) {
        InputScript script;
        std::string error;
        if (!script.parse(text, error)) return -1;
        return m_runner->runHeadless(script);
    }
    std::string value(const std::string& key) const { return m_app->scriptValue(key); }
    HostRunner& runner() { return *m_runner; }

private:
    HostOptions m_options;
    std::unique_ptr<GameApp> m_app;
    std::unique_ptr<HostRunner> m_runner;
};

} // namespace game_run
