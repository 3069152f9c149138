#pragma once

#include "game/config/ConfigDataTemplate.h"

#include <string>

// A skeletal character, pet or monster: its skeleton and skin, animations, idea bubble and box.
struct ModelConfig {
    std::string key;
    bool isAnimal = false;
    std::string icon;
    // Base path: + ".json" is the skeleton, + ".atlas" its atlas.
    std::string skeleton;
    std::string skin;
    std::string idleAnimation;
    std::string startAnimation;
    // Points and scales as "{x, y}".
    std::string bubbleScale;
    std::string highPoint;
    std::string bubblePosition;
    std::string lowPoint;
    float bubbleShowTime = 0.0f;
    float bubblePauseTime = 0.0f;
    // Animation names joined by "#".
    std::string autoAnimations;
    std::string clickAnimations;
    // "x,y,w,h"; w and h are the box.
    std::string rect;

    static void InitData();
};
