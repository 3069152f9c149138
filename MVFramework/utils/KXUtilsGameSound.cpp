#include "MVFramework/utils/KXUtils.h"
#include "MVFramework/utils/KXUtilsState.h"

#include "engine/audio/AudioEngine.h"

// Volumes only: everything keeps running, the music included. The factor stays 0 until resumed, so
// ordinary sounds started meanwhile are silent too.
void KXUtils::pauseGameSound() { engine::AudioEngine::getInstance()->setAllVolumes(0.0f, -1); }

// The music comes back at its own volume unless muted, the other sounds unless effects are muted.
void KXUtils::resumeGameSound() {
    engine::AudioEngine* audio = engine::AudioEngine::getInstance();
    if (!getIsBGMusicMute() && kxUtilsState().m_bgMusicEffectId >= 0) audio->setVolume(kxUtilsState().m_bgMusicEffectId, kxUtilsState().m_bgMusicVolume, true);
    if (!getIsEffectMute()) audio->setAllVolumes(1.0f, kxUtilsState().m_bgMusicEffectId);
}
