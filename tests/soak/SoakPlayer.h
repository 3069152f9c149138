#pragma once

// A seeded random player over the headless game: taps on what is on screen and anywhere, drags, pinches,
// the back and menu keys, trips to the background, answers of the Java side of any kind in any order,
// and jumps to every registered scene, all sent as lines of the host's script, one frame at a time.
// Beside the random moves it drags items out of the pickers on screen onto what the scene shows (the
// characters, and what stands in the middle: a nail, the guitar body, the stage), several in a row.
// A watchdog checks now and then that the back key or the home button brings the hub within 30 s of
// virtual time, that frames go on, and what the hub holds (nodes, textures, sounds) when it is reached.
#include "tests/badfiles/HeadlessGame.h"

#include "engine/base/Vec2.h"

#include <cstdint>
#include <map>
#include <random>
#include <string>
#include <vector>

namespace soak {

struct Figures {
    long events = 0;
    long frames = 0;
    long hubChecks = 0;
    long stuck = 0;
    long jumps = 0;
    std::map<int, long> scenesEntered;  // scene number -> times it was running at a check or a jump
    std::map<int, long> pickerDrags;    // scene number -> drags from a picker cell onto a target
    std::size_t firstHubNodes = 0, maxHubNodes = 0, lastHubNodes = 0;
    std::size_t firstHubTextures = 0, maxHubTextures = 0, lastHubTextures = 0;
    // Touch, keyboard and custom listeners registered with the event dispatcher.
    std::size_t firstHubListeners = 0, maxHubListeners = 0, lastHubListeners = 0;
    std::size_t maxListeners = 0;
    std::size_t maxVoices = 0;
    std::size_t maxNodes = 0;
    std::vector<std::string> problems;

    // The figures as printed lines, each starting with "soak: ".
    std::string summary(std::uint32_t seed) const;
    // The figures as "name value" lines, one a figure; "scene.N times" for each scene seen.
    std::string table(std::uint32_t seed) const;
};

// Listeners of every kind the event dispatcher holds now.
std::size_t listenerCount();

class SoakPlayer {
public:
    SoakPlayer(const std::string& dataDir, std::uint32_t seed);
    std::uint32_t seed() const { return m_seed; }
    bool start();
    // Plays events, with a hub check every checkEvery events and at the end; the figures so far are
    // printed every progressEvery events (never when 0).
    void play(long events, long checkEvery, long progressEvery = 0);
    const Figures& figures() const { return m_figures; }
    // Plays events in one scene, taken back there whenever it has left: drags from its pickers while it
    // shows one, else taps on what is on screen and waits.
    void playScene(int number, long events);
    const std::vector<int>& scenes() const { return m_scenes; }

    static constexpr long HUB_LIMIT_FRAMES = 30 * 60;

private:
    void oneEvent();
    // Steps one frame, sending the lines due now.
    void frame(const std::vector<std::string>& now = {});
    void later(long frames, const std::string& line) { m_pending.emplace(m_frame + frames, line); }
    void wait(long frames);
    void flushPending();
    bool reachHub();
    void recordHub();
    std::string scene() const { return m_game.value("scene"); }

    // A tap on a node on screen; when staying, never on the home or camera buttons.
    void tapSomethingOnScreen(bool staying = false);
    void tapAt(float x, float y, int finger);
    void drag();
    // Drags from a visible picker cell to a target of the scene, two to four times in a row; false when
    // the scene shows no picker cell.
    bool dragFromPicker();
    // One step at the game on screen: a drag from its pickers, else the talk skipped, a tap, time.
    void workInScene();
    void dragAlong(const std::vector<engine::Vec2>& points, int finger);
    void pinch();
    void jump();
    void answer();

    int random(int below) { return static_cast<int>(m_random() % static_cast<std::uint32_t>(below)); }
    float randomX() { return static_cast<float>(random(1663)); }
    float randomY() { return static_cast<float>(random(768)); }

    game_run::HeadlessGame m_game;
    std::uint32_t m_seed;
    std::mt19937 m_random;
    std::multimap<long, std::string> m_pending;
    long m_frame = 0;
    bool m_background = false;
    std::vector<int> m_scenes;
    Figures m_figures;
};

} // namespace soak
