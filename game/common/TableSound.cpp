/*
 * Looks up a key in the sound table, registers the row's first file as an effect and plays it with
 * the row's settings.
 */
#include "game/common/TableSound.h"

#include "MVFramework/utils/KXUtils.h"
#include "game/config/SoundTemplate.h"

int TableSound::play(const std::string& key) {
    const SoundTemplate* row = ConfigDataTemplate<SoundTemplate>::row(key);
    if (!row || row->files.empty()) return -1;
    // A row may list several files: "a.mp3:b.mp3" gives "a.mp3". Without a colon, find returns
    // npos and substr takes the whole text.
    const std::string file = row->files.substr(0, row->files.find(':'));
    KXUtils::addEffectOnce(file.c_str());
    const std::string effect = KXUtils::getEffectKeyByFileName(file);
    return KXUtils::playEffect(effect.c_str(), row->loop, row->volume);
}
