#pragma once

#include "game/config/ConfigDataTemplate.h"

#include <string>

// How a sound key plays: its files, how one of several is picked, length, delay, loop, the keys that
// block it, and its volume.
struct SoundTemplate {
    std::string key;
    // "SFX", "VO" or "BGM"; descriptive only.
    std::string kind;
    // Resource paths joined by ":"; empty when the key names no file.
    std::string files;
    // "Order" or "NoRepetitionRandom".
    std::string choiceMode;
    float duration = 0.0f;
    float delay = 0.0f;
    bool loop = false;
    // Keys joined by ",".
    std::string exclusions;
    float volume = 0.0f;

    static void InitData();
};
