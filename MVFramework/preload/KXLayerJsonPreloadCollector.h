#pragma once

#include "MVFramework/layout/KXJson.h"

#include <string>

struct PreloadJsonResourceInfo;

// Collects what a layout or atlas file needs loaded: pictures, skeletons and nested layout files.
// Keeps no state; used on the worker threads.
class KXLayerJsonPreloadCollector {
public:
    // Page pictures of an atlas that exist on disk (a page name follows an empty line).
    static void parseAtlasFile(const std::string& atlasFile, PreloadJsonResourceInfo* info);

    // Format 1 ("widgetTree" documents).
    static void parseJson1xRoot(const Json* root, const std::string& jsonFile, PreloadJsonResourceInfo* info);
    // Format 2 ("Content" documents).
    static void parseJson2xRoot(const Json* root, PreloadJsonResourceInfo* info);

private:
    static void parseJson1xNode(const Json* node, bool spriteFrameMode, PreloadJsonResourceInfo* info);
    static void parseJson2xNode(const Json* node, PreloadJsonResourceInfo* info);
    static void parseJson2xAnimations(const Json* root, PreloadJsonResourceInfo* info);
    static void addSkeleton(const std::string& jsonFile, const std::string& atlasFile, PreloadJsonResourceInfo* info);
    // Adds path when it is not empty and the file exists.
    static void addTexture(const std::string& path, PreloadJsonResourceInfo* info);
    static std::string filePath(const Json* json, const char* key);
};
