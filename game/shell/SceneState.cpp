/*
 * Creates the shared state on first use; resetting assigns defaults in place, so references stay
 * valid.
 */
#include "game/shell/SceneState.h"

SceneState& sceneState() {
    static SceneState state;
    return state;
}

void resetSceneState() { sceneState() = SceneState(); }
