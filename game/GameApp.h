#pragma once

#include "game/shell/AppSessionTimer.h"

#include "engine/platform/Application.h"

#include <cstdint>
#include <string>

namespace engine {
class EventListenerCustom;
} // namespace engine

// The game's application object: the launch (surface, design resolution, language folder, frame rate,
// the splash, the session timer, the common sounds, the more-games listener), the background and
// foreground with the 90 s session rule, and the saves at the end.
class GameApp : public engine::Application {
public:
    static constexpr float DESIGN_WIDTH = 1663.0f;
    static constexpr float DESIGN_HEIGHT = 768.0f;
    // An absence this long or longer starts a new session.
    static constexpr std::int64_t NEW_SESSION_MS = 90000;
    // The longest more-games text that is read; a longer one counts as no known word.
    static constexpr std::size_t MAX_EVENT_TEXT = 64;

    GameApp();
    ~GameApp() override;
    GameApp(const GameApp&) = delete;
    GameApp& operator=(const GameApp&) = delete;

    engine::GLSurfaceAttributes surfaceAttributes() const override;
    bool applicationDidFinishLaunching() override;
    void applicationDidEnterBackground() override;
    void applicationWillEnterForeground() override;
    void applicationWillTerminate() override;
    // BuildSettings::setDebugApp and Common::setNotchInsetEnabled.
    void setDeveloperMenuEnabled(bool enabled) override;
    void setNotchInsetEnabled(bool enabled) override;
    // "scene": the running scene's number ("loading" while the loading screen shows); "hearts": the balance;
    // "lastgame": the last game that exited; "stars": the lit stars of the running scene's star bar;
    // "worn.<character>.<category>": the item the character on screen wears in the category (0 for none).
    std::string scriptValue(const std::string& key) const override;

    // The folder of a language code at the front of the search path; empty for none.
    static std::string languageFolder(int code);
    // The sound key a more-games report plays; empty for a null, unknown or oversized text.
    static std::string moreGameSoundKey(const char* text);

    std::int64_t getBackgroundTime() const { return m_backgroundTime; }

private:
    // The framework's settings and platform queries that the tables use.
    static void applyBuildSettings();
    void addLanguageFolder();
    void listenForMoreGameEvents();

    std::int64_t m_backgroundTime = 0;
    AppSessionTimer m_sessionTimer;
    engine::EventListenerCustom* m_moreGameListener = nullptr;
    bool m_terminated = false;
};
