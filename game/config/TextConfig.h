#pragma once

#include "game/config/ConfigDataTemplate.h"

#include <string>

// Names of the mini-games and the photo contest's texts; several fields are joined by "|".
struct TextConfig {
    std::string key;
    std::string text;

    // Builds the Chinese set for "Chinese", the English set for every other language.
    static void InitData();
};
