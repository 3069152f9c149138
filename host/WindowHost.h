#pragma once

class HostRunner;

// Plays in an SDL2 window: the mouse is a finger (with Shift or Ctrl held, a second finger mirrored
// around the press point gives pinch and rotate), Escape or Backspace is the back key, F1 or the menu
// key is the menu key; minimising the window sends the game to the background.
class WindowHost {
public:
    explicit WindowHost(HostRunner& runner) : m_runner(runner) {}
    // Runs until the window closes or the game ends; returns the exit code.
    int run();

private:
    HostRunner& m_runner;
};
