#pragma once

#include <cstdint>

// The standard yes/no dialogs of GameUtils::showDialog.
enum class DialogType : std::int32_t {
    // Spend hearts on an item.
    USE_STAR = 0,
    // An item won by playing a mini-game.
    GET_ITEM = 1,
    // Not enough hearts.
    NO_STAR = 2,
    // An item of the daily gift.
    DAILY_TIPS = 3,
};
