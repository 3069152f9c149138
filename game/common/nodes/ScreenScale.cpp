/*
 * Builds the one instance on first use; a reset assigns fresh defaults into it, so references
 * already held stay valid.
 */
#include "game/common/nodes/ScreenScale.h"

ScreenScale& screenScale() {
    static ScreenScale state;
    return state;
}

void resetScreenScale() { screenScale() = ScreenScale(); }
