#pragma once

#include <nlohmann/json.hpp>

#include <set>
#include <string>
#include <vector>

namespace resource_audit {

// The built resource folder (RESOURCE_DIR) and the content sources beside the tests.
std::string resourceRoot();
std::string contentSourceDir();

// A resource name as the game looks it up: "zh-cn/" first, then the root. Empty when absent.
std::string resolve(const std::string& name);

// A file's bytes ("" when it cannot be read).
std::string fileBytes(const std::string& fullPath);

// Every file under the resource root, relative, sorted.
std::vector<std::string> allResources();

// Loads a full path by its kind (picture, layout, skeleton, atlas, sound, property list, XML,
// shader, font, bitmap font). Returns "" when it loads, else what is wrong.
std::string loadFile(const std::string& fullPath);

// Individual loaders; each returns "" or a fault.
// A picture's pixels come back as RGBA rows, top first, when rgba is given.
std::string loadPng(const std::string& fullPath, int* width = nullptr, int* height = nullptr,
                    std::vector<unsigned char>* rgba = nullptr);
std::string loadMp3(const std::string& fullPath, double* seconds = nullptr);
std::string loadJson(const std::string& fullPath, nlohmann::json* out = nullptr);

struct AtlasRegion {
    std::string name, page;
    int x = 0, y = 0, width = 0, height = 0;
};
// Reads a text atlas; pages are checked to exist and decode at their declared size.
std::string loadAtlas(const std::string& fullPath, std::vector<AtlasRegion>* regions = nullptr);
// Checks a skeleton JSON against its own bones, slots, skins and events and against the
// regions of the atlas beside it.
std::string checkSkeleton(const std::string& jsonName);

// The resource names a layout file refers to (pictures, fonts, skeletons with their
// atlases, particles, nested layouts), in either layout format.
std::vector<std::string> layoutReferences(const nlohmann::json& layout, const std::string& layoutName);

// Paths listed in content/required/*.txt: one a line, '#' comments, and numbered ranges
// "name_%03d.png 1..20". Each entry is paired with "file:line".
std::vector<std::pair<std::string, std::string>> requiredPaths();

} // namespace resource_audit
