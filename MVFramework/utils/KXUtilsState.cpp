#include "MVFramework/utils/KXUtilsState.h"

#include <utility>

// Never destroyed: the timer must not go after the director at exit.
KXUtilsState& kxUtilsState() {
    static KXUtilsState* state = new KXUtilsState();
    return *state;
}

void KXUtils::resetState() {
    KXUtilsState& state = kxUtilsState();
    engine::RefPtr<KXUtilsTimer> timer = std::move(state.m_utilsTimer);
    state = KXUtilsState();
    state.m_utilsTimer = std::move(timer);
}

bool KXUtils::isCaptureScreen() { return kxUtilsState().m_isCaptureScreen; }
