#include "MVFramework/utils/KXUtils.h"

#include "engine/audio/AudioEngine.h"

// Volumes only: everything keeps running. The factor stays 0 until resumed, so sounds started meanwhile
// are silent too.
void KXUtils::pauseGameSound() { engine::AudioEngine::getInstance()->setAllVolumes(0.0f, -1); }

// Without the music and mute state of the sound service, every sound comes back to full volume.
void KXUtils::resumeGameSound() { engine::AudioEngine::getInstance()->setAllVolumes(1.0f, -1); }
