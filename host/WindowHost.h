#pragma once

class HostRunner;
class InputScript;

// Plays in an SDL2 window: the mouse is a finger (with Shift or Ctrl held, a second finger mirrored
// around the press point gives pinch and rotate), Escape or Backspace is the back key, F1 or the menu
// key is the menu key; minimising the window sends the game to the background. A script plays through
// SDL's event queue on the real clock (see WindowScript).
class WindowHost {
public:
    explicit WindowHost(HostRunner& runner) : m_runner(runner) {}
    // Runs until the window closes, the game ends or, when seconds > 0, that much real time has gone;
    // returns the exit code: 1 when a line of the script failed.
    int run(const InputScript& script, double seconds);

private:
    HostRunner& m_runner;
};
