#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

struct PreloadJsonResourceInfo;

// One preload request.
struct PreloadInfo {
    using Callback = std::function<void(const std::string& jsonFile, void* userData)>;

    // Layout file, or skeleton JSON file; empty for a second-stage request.
    std::string jsonFile;
    // Skeleton atlas file; not empty marks a skeleton request.
    std::string atlasFile;
    // A skeleton request for a spare holder of the file (KXSkeletonDataCache::takeSpareSkeletonData).
    bool spare = false;
    void* userData = nullptr;
    Callback callback;
    // Set only on a second-stage request: the result whose skeletons are to be loaded.
    PreloadJsonResourceInfo* resourceInfo = nullptr;
    // Layout files this request is nested in, outermost first (to refuse nesting loops).
    std::vector<std::string> nestingChain;
    // The order the request was made in.
    std::uint64_t sequence = 0;
};
