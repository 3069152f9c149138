/*
 * Holds one state, built on first use; a reset assigns into it, so references stay valid.
 */
#include "game/common/hints/HintState.h"

HintState& hintState() {
    static HintState state;
    return state;
}

void resetHintState() { hintState() = HintState(); }
