#pragma once

#include "engine/audio/Mp3Decoder.h"

#include <condition_variable>
#include <mutex>
#include <set>
#include <string>
#include <unordered_map>

namespace engine {

// Decoded sounds by file. load() may be called from the render thread and from preload workers at
// once; a file being decoded by one caller is waited for by the others, not decoded twice.
class SoundCache {
public:
    // Returns the cached sound, or decodes and caches it. Failures are not cached.
    Mp3Decoder::Result load(const std::string& file);
    bool contains(const std::string& file) const;
    void remove(const std::string& file);
    void clear();
    // Whether decoded sounds keep their samples; a change empties the cache.
    void setKeepSamples(bool keep);

private:
    mutable std::mutex m_mutex;
    std::condition_variable m_loaded;
    std::unordered_map<std::string, std::shared_ptr<const DecodedSound>> m_sounds;
    std::set<std::string> m_loading;
    bool m_keepSamples = false;
};

} // namespace engine
