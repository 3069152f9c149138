/*
 * Defines the shared sound controller and preloads the "Common" group key by key; a key that
 * already has a play record is skipped.
 */
#include "game/common/sound/CommonSound.h"

MVAudioControllerT<SoundTemplate> Common::sound;

void Common::loadCommonEffect() {
    for (const std::string& key : commonEffectKeys()) sound.preloadOne(key);
}

std::vector<std::string> Common::commonEffectKeys() {
    std::vector<std::string> keys;
    for (const SoundTemplate* row : *ConfigDataTemplate<SoundTemplate>::Lis("Common")) keys.push_back(row->key);
    return keys;
}

void Common::shutdown() { sound.shutdown(); }
