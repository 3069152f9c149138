#pragma once

#include <string>

// Where the host finds resources and keeps the player's files.
class HostPaths {
public:
    // The resource folder built beside the program (build/resources for build/host/host).
    static std::string defaultResourceDir();
    // The data folder: $XDG_DATA_HOME/mervo-game, else ~/.local/share/mervo-game (ends in "/").
    static std::string defaultDataDir();
};
