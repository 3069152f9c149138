/*
 * Pads item numbers with zeros and joins them into paths; the width is a minimum, so number3 turns
 * 7 into "007" but leaves 1000 whole.
 */
#include "game/config/items/ItemPath.h"

#include <cstdio>

const char* const ItemPath::CANCEL = "game/03_minigame/common/ui/cancel.png";

std::string ItemPath::number3(int number) {
    char text[16];
    std::snprintf(text, sizeof(text), "%03d", number);
    return text;
}

std::string ItemPath::number2(int number) {
    char text[16];
    std::snprintf(text, sizeof(text), "%02d", number);
    return text;
}

std::string ItemPath::picture(const std::string& folder, int number, const char* suffix) {
    return folder + number3(number) + suffix;
}
