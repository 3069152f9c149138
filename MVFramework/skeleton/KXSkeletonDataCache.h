#pragma once

#include <cstddef>
#include <functional>
#include <map>
#include <mutex>
#include <string>

class KXSkeletonData;

// The process-wide cache of loaded skeletons, keyed by the skeleton JSON file name as given. Every map
// access holds the mutex; loading runs outside it, so a worker's load never blocks the render thread.
//
// addSkeletonData may run on worker threads (it reads files and builds the holder, binding no texture);
// the removals run on the render thread, since they release holders.
class KXSkeletonDataCache {
public:
    // Called on the loading thread after every read of a skeleton (for addSkeletonData before the holder is
    // stored), to line loads up in tests and to see where they ran.
    using LoadedHook = std::function<void(const std::string& jsonFile)>;

    // Made on first use, from whichever thread comes first; lives for the whole run.
    static KXSkeletonDataCache* getInstance();
    virtual ~KXSkeletonDataCache();

    // The cached holder, or a new one loaded and cached; null (with one log line) when the files cannot
    // be loaded. The caller gets no reference of its own. When two threads load one file at the same
    // time, the holder stored first is kept and returned to both; the later one is disposed.
    KXSkeletonData* addSkeletonData(const std::string& jsonFile, const std::string& atlasFile);
    // The same through the scene-file preloader: pages load as textures first, the data on a worker; the
    // callback, when not empty, runs later on the render thread with the two files and the user data.
    using AsyncCallback = std::function<void(const std::string& jsonFile, const std::string& atlasFile, void* userData)>;
    void addSkeletonDataAsync(const std::string& jsonFile, const std::string& atlasFile, void* userData,
                              AsyncCallback callback);
    // Spare holders of a file, one for each node that paints its own pages while the entry is in use: loaded
    // on the calling thread (a worker) or through the preloader, and taken each by one node.
    void addSpareSkeletonData(const std::string& jsonFile, const std::string& atlasFile);
    void addSpareSkeletonDataAsync(const std::string& jsonFile, const std::string& atlasFile);
    // A spare holder of the file with one reference for the caller, out of the cache; null when none is left.
    KXSkeletonData* takeSpareSkeletonData(const std::string& jsonFile);
    // Lookup only.
    KXSkeletonData* getSkeletonData(const std::string& jsonFile) const;
    // Drops that entry (nodes keep their own reference).
    void removeSkeletonData(const std::string& jsonFile);
    // Drops every entry that no node holds, and the spares.
    void removeUnusedSkeletonData();
    // Drops every entry and the spares.
    void removeAllSkeletonData();
    std::size_t getSkeletonDataCount() const;

    void setLoadedHook(LoadedHook hook);

    // Reads a holder (one reference for the caller), touching no cache; null with one log line.
    static KXSkeletonData* loadSkeletonData(const std::string& jsonFile, const std::string& atlasFile);

protected:
    KXSkeletonDataCache() = default;

private:
    void releaseSparesLocked();

    mutable std::mutex m_mutex;
    std::map<std::string, KXSkeletonData*> m_skeletonDataMap;
    std::multimap<std::string, KXSkeletonData*> m_spares;
    LoadedHook m_loadedHook;
};
