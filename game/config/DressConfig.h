#pragma once

#include "game/config/ConfigDataTemplate.h"

#include <string>

// How an item of a dress category is worn: by a skin switch (skinPrefix + two-digit index) or by
// pictures on skeleton slots, and where a dropped item lands.
struct DressConfig {
    std::string key;
    std::string skinPrefix;
    // Category keys joined by "#".
    std::string takeOffCategories;
    // Slot names joined by "#".
    std::string slots;
    // "{x, y}" in the character's skeleton space.
    std::string dropPoint;

    static void InitData();
};
