/*
 * Creates the shared helper state on first use and resets it in place.
 */
#include "game/common/helpers/HelperState.h"

HelperState& helperState() {
    static HelperState state;
    return state;
}

void resetHelperState() { helperState() = HelperState(); }
