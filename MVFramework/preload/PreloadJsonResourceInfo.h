#pragma once

#include "MVFramework/layout/KXJson.h"
#include "MVFramework/preload/PreloadInfo.h"

#include <map>
#include <memory>
#include <set>
#include <string>

// What the workers found for one request.
struct PreloadJsonResourceInfo {
    std::unique_ptr<PreloadInfo> preloadInfo;
    std::set<std::string> textureFiles;
    // Skeleton JSON file -> atlas file; the first entry of a JSON file wins.
    std::map<std::string, std::string> skeletonFiles;
    std::set<std::string> nestedJsonFiles;
    // The parsed layout, kept for the creation that follows the request.
    std::unique_ptr<Json> document;
    bool skeletonDataLoaded = false;
    // Its pictures were handed to the texture loader ahead of its turn.
    bool texturesRequested = false;
    // The sequence of the request that produced this result.
    std::uint64_t sequence = 0;
};
