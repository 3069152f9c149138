#pragma once

#include "game/config/ConfigDataTemplate.h"

#include <string>

// One two-speaker talk shown before a mini-game: each turn's speaker (a character key), voice (a sound
// key), animation, line, length in seconds and picture.
struct AnimeTemplate {
    std::string key;
    std::string speaker1;
    std::string voice1;
    std::string animation1;
    std::string text1;
    float duration1 = 0.0f;
    std::string icon1;
    std::string speaker2;
    std::string voice2;
    std::string animation2;
    std::string text2;
    float duration2 = 0.0f;
    std::string icon2;

    // Builds the Chinese set for "Chinese", the English set for every other language.
    static void InitData();
};
