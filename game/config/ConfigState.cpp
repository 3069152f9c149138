/*
 * Creates the shared settings on first use, whatever the static initialization order.
 */
#include "game/config/ConfigState.h"

ConfigState& configState() {
    static ConfigState state;
    return state;
}

void resetConfigState() { configState() = ConfigState(); }
