/*
 * Shares decoded sounds between threads. load marks a file in m_loading, decodes it without the
 * mutex, then stores the result and wakes the waiters.
 */
#include "engine/audio/SoundCache.h"

namespace engine {

Mp3Decoder::Result SoundCache::load(const std::string& file) {
    std::unique_lock<std::mutex> lock(m_mutex);
    m_loaded.wait(lock, [&] { return m_loading.count(file) == 0; });
    auto it = m_sounds.find(file);
    // A waiter whose predecessor failed finds nothing here and decodes the file itself.
    if (it != m_sounds.end()) return {it->second, {}};

    m_loading.insert(file);
    const bool keep = m_keepSamples;
    lock.unlock();
    Mp3Decoder::Result result = Mp3Decoder::decode(file, keep);
    lock.lock();
    m_loading.erase(file);
    // If setKeepSamples changed the mode during decoding, the caller still gets its result, but it
    // is not cached under the new mode.
    if (result.sound && keep == m_keepSamples) m_sounds[file] = result.sound;
    m_loaded.notify_all();
    return result;
}

bool SoundCache::contains(const std::string& file) const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_sounds.count(file) != 0;
}

void SoundCache::remove(const std::string& file) {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_sounds.erase(file);
}

void SoundCache::clear() {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_sounds.clear();
}

void SoundCache::setKeepSamples(bool keep) {
    std::lock_guard<std::mutex> lock(m_mutex);
    if (keep == m_keepSamples) return;
    m_keepSamples = keep;
    m_sounds.clear();
}

} // namespace engine
