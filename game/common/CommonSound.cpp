/*
 * Holds the shared sound controller, preloads the sounds listed under "Common" and shuts it down.
 */
#include "game/common/Common.h"

MVAudioControllerT<SoundTemplate> Common::sound;

void Common::loadCommonEffect() {
    const std::vector<SoundTemplate*> rows = *ConfigDataTemplate<SoundTemplate>::Lis("Common");
    for (SoundTemplate* row : rows) sound.preloadOne(row->key);
}

void Common::shutdown() { sound.shutdown(); }
