#pragma once

#include "game/common/GameNumber.h"

#include <cstdint>
#include <map>
#include <string>

// What the hints and guidance keep for the run, in one place: which hints were shown, and the talk line
// each game is at. Only their own sources (and tests) include this.
struct HintState {
    // Games whose pinch hint was shown (1).
    std::map<GameNumber, std::int32_t> m_pinchShown;
    // The bounce hint's sound plays on every other bounce.
    bool m_bounceSoundToggle = false;
    // The pickers' drag-tip keys shown.
    std::map<std::string, bool> m_dragTipShown;
    // The talk index of each game key ("p%03i").
    std::map<std::string, int> m_talkIndexByGame;
};

// The one instance, destroyed at exit.
HintState& hintState();
// Everything back to its start.
void resetHintState();
