/*
 * Creates a particle system from a file and can play a sound whose key is derived from that path.
 * The sound starts only after loading succeeds.
 */
#include "game/common/nodes/ParticleSystemQuadEx.h"

#include "game/common/sound/CommonSound.h"

ParticleSystemQuadEx* ParticleSystemQuadEx::create(const std::string& file, bool playSound) {
    auto* system = new ParticleSystemQuadEx();
    if (!system->initWithFile(file)) {
        delete system;
        return nullptr;
    }
    system->autorelease();
    if (playSound) playSoundEffect(file);
    return system;
}

std::string ParticleSystemQuadEx::effectKey(const std::string& file) {
    const std::size_t slash = file.rfind('/');
    if (slash == std::string::npos) return "";
    const std::string name = file.substr(slash + 1);
    // Searching the name alone ignores dots in folders: "fx.v2/spark" yields an empty key.
    const std::size_t dot = name.rfind('.');
    if (dot == std::string::npos) return "";
    return "Effect:" + name.substr(0, dot);
}

void ParticleSystemQuadEx::playSoundEffect(const std::string& file) {
    const std::string key = effectKey(file);
    // Files without a matching sound stay silent.
    if (key.empty() || !MVAudioControllerT<SoundTemplate>::hasKey(key)) return;
    Common::sound.play(key);
}
