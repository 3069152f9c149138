#pragma once

// The scene registry's entries of every scene of the game, which the application enters at launch.
class GameScenes {
public:
    GameScenes() = delete;

    // The mini-games, the hub, then stand-ins for the mini-game numbers still free, then the shell's
    // title; the first entry of a number wins.
    static void registerAll();
};
