#pragma once

#include "host/InputScript.h"

#include <SDL.h>

#include <cstddef>
#include <cstdint>

class HostRunner;

// Plays an input script in the window: each command, when its frame's time has come on the real clock
// (frame N at N / 60 s), goes into SDL's event queue as the window would receive it: touches as finger
// events of a device of the script's own, the back and menu keys as key presses, background and
// foreground as the window minimised and restored; the rest (cancel, other keys, answers, expect and
// screenshot lines) as events of the script's own type, handled in queue order by handle().
class WindowScript {
public:
    // The touch device of the script's finger events.
    static constexpr SDL_TouchID TOUCH_DEVICE = 0x5C41F7;

    WindowScript(HostRunner& runner, const InputScript& script) : m_runner(runner), m_script(script) {}

    // Registers the script's event type; false when SDL has none left.
    bool create();
    // Pushes the commands due at that time since the start, and the end of a tap begun the frame before.
    void pushDue(double seconds);
    // Handles an event of the script's own type; false for any other event.
    bool handle(const SDL_Event& event);
    // Every command has been pushed.
    bool done() const { return m_next >= m_script.commands().size() && !m_tapPending; }
    int failures() const { return m_failures; }

private:
    void push(std::size_t index);
    void pushFinger(Uint32 type, int id, float x, float y);
    void pushOwn(std::size_t index);
    void run(const InputScript::Command& command);

    HostRunner& m_runner;
    const InputScript& m_script;
    std::size_t m_next = 0;
    Uint32 m_eventType = 0;
    bool m_tapPending = false;
    float m_tapX = 0, m_tapY = 0;
    int m_failures = 0;
};
