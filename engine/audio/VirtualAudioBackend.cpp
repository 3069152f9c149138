/*
 * Simulates playback by moving a position along each sound's known duration. start creates a
 * voice, update advances the voices that are not paused, and a voice that reaches its end is
 * either wrapped or erased and reported as finished. Calls for an unknown id change nothing.
 */
#include "engine/audio/VirtualAudioBackend.h"

#include <cmath>

namespace engine {

bool VirtualAudioBackend::start(int id, const std::string&, const std::shared_ptr<const DecodedSound>& sound,
                                bool loop, float heardVolume) {
    // A positive duration is required because update divides by it when a loop wraps.
    if (!sound || sound->duration() <= 0.0) return false;
    Voice& voice = m_voices[id];
    voice.duration = sound->duration();
    voice.position = 0.0;
    voice.volume = heardVolume;
    voice.loop = loop;
    voice.paused = false;
    return true;
}

void VirtualAudioBackend::stop(int id) { m_voices.erase(id); }

void VirtualAudioBackend::pause(int id) {
    auto it = m_voices.find(id);
    if (it != m_voices.end()) it->second.paused = true;
}

void VirtualAudioBackend::resume(int id) {
    auto it = m_voices.find(id);
    if (it != m_voices.end()) it->second.paused = false;
}

void VirtualAudioBackend::setVolume(int id, float heardVolume) {
    auto it = m_voices.find(id);
    if (it != m_voices.end()) it->second.volume = heardVolume;
}

double VirtualAudioBackend::currentTime(int id) const {
    auto it = m_voices.find(id);
    return it == m_voices.end() ? 0.0 : it->second.position;
}

float VirtualAudioBackend::heardVolume(int id) const {
    auto it = m_voices.find(id);
    // -1 tells an unknown id apart from a sound at volume 0.
    return it == m_voices.end() ? -1.0f : it->second.volume;
}

void VirtualAudioBackend::update(float dt, std::vector<int>& finished) {
    // Written as a negation so that a NaN step is rejected too.
    if (!(dt > 0.0f)) return;
    for (auto it = m_voices.begin(); it != m_voices.end();) {
        Voice& voice = it->second;
        if (!voice.paused) {
            voice.position += dt;
            if (voice.position >= voice.duration) {
                if (!voice.loop) {
                    finished.push_back(it->first);
                    it = m_voices.erase(it);
                    continue;
                }
                // Keeps the overshoot, even across several passes: 2.5 seconds into a 2 second
                // loop becomes 0.5.
                voice.position = std::fmod(voice.position, voice.duration);
            }
        }
        ++it;
    }
}

} // namespace engine
