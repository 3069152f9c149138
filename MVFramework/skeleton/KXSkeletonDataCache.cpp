/*
 * Loads skeletons from a JSON and an atlas file and shares them by JSON name. addSkeletonData
 * looks in the map, loads without the lock when nothing is there, then locks again to store, so
 * two threads may load the same file and the loser's holder is dropped. Spares live in a second
 * map and go out with their reference. One mutex guards both maps and the hook; it is not
 * recursive, so no method may call another locking one while holding it.
 */
#include "MVFramework/skeleton/KXSkeletonDataCache.h"

#include "MVFramework/skeleton/KXSkeletonData.h"
#include "engine/base/Log.h"
#include "engine/skeleton/atlas/Atlas.h"
#include "engine/skeleton/attachments/AtlasAttachmentLoader.h"
#include "engine/skeleton/data/SkeletonData.h"
#include "engine/skeleton/data/SkeletonJson.h"

#include <memory>
#include <vector>

namespace {
constexpr const char* kTag = "KXUtils";
}

KXSkeletonDataCache* KXSkeletonDataCache::getInstance() {
    // Never destroyed: nodes may still hold holders while statics are torn down.
    static KXSkeletonDataCache* s_instance = new KXSkeletonDataCache();
    return s_instance;
}

KXSkeletonDataCache::~KXSkeletonDataCache() {
    // Must come before the lock below, since it takes the same mutex itself.
    removeUnusedSkeletonData();
    // What is left is held by nodes; they release it.
    std::lock_guard<std::mutex> lock(m_mutex);
    m_skeletonDataMap.clear();
}

// The atlas is read first because both the loader and the JSON reader work on it. The holder
// returned has one reference, which belongs to the caller.
KXSkeletonData* KXSkeletonDataCache::loadSkeletonData(const std::string& jsonFile, const std::string& atlasFile) {
    using namespace engine::skeleton;
    Atlas* atlas = Atlas::loadFile(atlasFile);
    if (!atlas) {
        engine::Log::debug(kTag, "create spine atlas failed: %s, %s", jsonFile.c_str(), atlasFile.c_str());
        return nullptr;
    }
    auto loader = std::make_unique<AtlasAttachmentLoader>(atlas);
    SkeletonData* data = nullptr;
    {
        SkeletonJson json(atlas);
        data = json.readSkeletonDataFile(jsonFile);
        if (!json.getError().empty())
            engine::Log::debug(kTag, "create spine read skeleton data file error: %s, %s, %s", json.getError().c_str(),
                               jsonFile.c_str(), atlasFile.c_str());
    }
    if (!data) {
        // No holder exists yet to free the atlas, so it is released here.
        atlas->release();
        engine::Log::debug(kTag, "create spine data failed: %s, %s", jsonFile.c_str(), atlasFile.c_str());
        return nullptr;
    }
    auto* holder = new KXSkeletonData(data, atlas, std::move(loader));
    KXSkeletonDataCache* cache = getInstance();
    LoadedHook hook;
    {
        std::lock_guard<std::mutex> lock(cache->m_mutex);
        // The hook is copied under the lock and run after it, so it may call the cache or wait for
        // another thread without a deadlock.
        hook = cache->m_loadedHook;
    }
    if (hook) hook(jsonFile);
    return holder;
}

// Only the JSON name is the key: a second call with the same JSON and another atlas returns the
// holder loaded first.
KXSkeletonData* KXSkeletonDataCache::addSkeletonData(const std::string& jsonFile, const std::string& atlasFile) {
    if (KXSkeletonData* cached = getSkeletonData(jsonFile)) return cached;

    KXSkeletonData* loaded = loadSkeletonData(jsonFile, atlasFile);
    if (!loaded) return nullptr;

    KXSkeletonData* stored = nullptr;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        // An existing entry is left as it is, and the iterator then points to it. The pointer is
        // read under the lock because another thread could erase the entry afterwards.
        auto [it, inserted] = m_skeletonDataMap.emplace(jsonFile, loaded);
        stored = it->second;
        if (inserted) return stored;
    }
    // Another thread stored this file first: its holder may already be in use, so it stays. Ours was
    // seen by no one and bound no texture, so it may go on this thread.
    loaded->release();
    return stored;
}

// The pointer is used after the lock is gone and carries no reference, so retain it before
// anything can remove the entry.
KXSkeletonData* KXSkeletonDataCache::getSkeletonData(const std::string& jsonFile) const {
    std::lock_guard<std::mutex> lock(m_mutex);
    auto it = m_skeletonDataMap.find(jsonFile);
    return it == m_skeletonDataMap.end() ? nullptr : it->second;
}

void KXSkeletonDataCache::removeSkeletonData(const std::string& jsonFile) {
    std::lock_guard<std::mutex> lock(m_mutex);
    auto it = m_skeletonDataMap.find(jsonFile);
    if (it == m_skeletonDataMap.end()) return;
    it->second->release();
    m_skeletonDataMap.erase(it);
}

// Loads anew on each call and looks at no map first: three calls for one file give three separate
// spares.
void KXSkeletonDataCache::addSpareSkeletonData(const std::string& jsonFile, const std::string& atlasFile) {
    KXSkeletonData* loaded = loadSkeletonData(jsonFile, atlasFile);
    if (!loaded) return;
    std::lock_guard<std::mutex> lock(m_mutex);
    m_spares.emplace(jsonFile, loaded);
}

// There is no retain and no release: the reference the map held becomes the caller's, who must
// release it.
KXSkeletonData* KXSkeletonDataCache::takeSpareSkeletonData(const std::string& jsonFile) {
    std::lock_guard<std::mutex> lock(m_mutex);
    auto it = m_spares.find(jsonFile);
    if (it == m_spares.end()) return nullptr;
    KXSkeletonData* holder = it->second;
    m_spares.erase(it);
    return holder;
}

// The caller must already hold m_mutex; locking here would deadlock.
void KXSkeletonDataCache::releaseSparesLocked() {
    for (auto& entry : m_spares) entry.second->release();
    m_spares.clear();
}

void KXSkeletonDataCache::removeUnusedSkeletonData() {
    std::lock_guard<std::mutex> lock(m_mutex);
    releaseSparesLocked();
    std::vector<std::string> unused;
    for (auto& [key, holder] : m_skeletonDataMap) {
        // A count of 1 is the cache's own reference. A node showing the skeleton makes it at least
        // 2, and the entry stays.
        if (holder->getReferenceCount() != 1) continue;
        holder->release();
        unused.push_back(key);
    }
    // Erased in a second pass, as erasing inside the loop would invalidate its iterator. The lock
    // covers both passes, so no lookup sees a released holder.
    for (const std::string& key : unused)
        m_skeletonDataMap.erase(key);
}

// Holders still used by nodes live on, but the next addSkeletonData for their file loads a second
// one.
void KXSkeletonDataCache::removeAllSkeletonData() {
    std::lock_guard<std::mutex> lock(m_mutex);
    releaseSparesLocked();
    for (auto& entry : m_skeletonDataMap)
        entry.second->release();
    m_skeletonDataMap.clear();
}

// Spares are not counted.
std::size_t KXSkeletonDataCache::getSkeletonDataCount() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_skeletonDataMap.size();
}

void KXSkeletonDataCache::setLoadedHook(LoadedHook hook) {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_loadedHook = std::move(hook);
}
