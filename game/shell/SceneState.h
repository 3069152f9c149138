#pragma once

#include "game/common/GameNumber.h"
#include "game/shell/hub/GameSuggestionDeck.h"

// What the scenes keep across their visits, in one place: the hub's dress flags and suggestion deck, the
// make-up's sticker particle (the last game is GameFlow's). Only their own sources (and tests) include
// this.
struct SceneState {
    // The hub: whether the princess's and the guest's outfits changed, and the deck shared by every hub of
    // the run.
    bool m_isDorraDressChanged = false;
    bool m_isBellaDressChanged = false;
    GameSuggestionDeck m_suggestionDeck;

    // The make-up: which of the two sticker particles comes next.
    bool m_pasterParticleToggle = true;
};

// The one instance, destroyed at exit.
SceneState& sceneState();
// Everything back to its start.
void resetSceneState();
