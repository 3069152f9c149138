/*
 * Passes the background loads to the scene-file preloader, which takes plain C strings and a
 * callback without the atlas name.
 */
#include "MVFramework/preload/KXLayerJsonPreload.h"
#include "MVFramework/skeleton/KXSkeletonDataCache.h"

void KXSkeletonDataCache::addSpareSkeletonDataAsync(const std::string& jsonFile, const std::string& atlasFile) {
    KXLayerJsonPreload::getInstance()->asyncPreloadSpine(jsonFile.c_str(), atlasFile.c_str(), nullptr, nullptr, true);
}

void KXSkeletonDataCache::addSkeletonDataAsync(const std::string& jsonFile, const std::string& atlasFile,
                                               void* userData, AsyncCallback callback) {
    // The lambda keeps its own copy of the atlas name, since the caller's string may be gone when
    // it runs, and adds it to the callback's arguments.
    KXLayerJsonPreload::getInstance()->asyncPreloadSpine(
        jsonFile.c_str(), atlasFile.c_str(), userData,
        [atlasFile, callback = std::move(callback)](const std::string& json, void* data) {
            if (callback) callback(json, atlasFile, data);
        });
}
