#pragma once

#include "game/common/GameNumber.h"

// What the application shell records about the player's way through the scenes, kept here so that the
// services below the shell can read it. The shell sets both values; nothing here changes them.
class GameFlow {
public:
    GameFlow() = delete;

    // The number of the last scene that exited; the hub (9) before any has.
    static GameNumber getLastGame();
    static void setLastGame(GameNumber number);

    // Set by the title when its Play button leads to the hub; never cleared by the services.
    static bool isHomePageToMain();
    static void setHomePageToMain(bool value);
};
