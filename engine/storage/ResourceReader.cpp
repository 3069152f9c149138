/*
 * Forwards the lookups and reads of resources to the shared FileUtils and turns its empty results
 * into a fallback or false.
 */
#include "engine/storage/ResourceReader.h"

#include "engine/storage/FileUtils.h"

namespace engine {

std::string ResourceReader::fullPath(const std::string& name) {
    std::string path = FileUtils::getInstance()->fullPathForFilename(name);
    return path.empty() ? name : path;
}

// Missing, refused and empty files all come back empty from getDataFromFile, so false does not
// tell them apart.
bool ResourceReader::readBytes(const std::string& path, std::vector<std::uint8_t>& out, const ReadLimit& limit) {
    out = FileUtils::getInstance()->getDataFromFile(path, limit);
    return !out.empty();
}

bool ResourceReader::readText(const std::string& path, std::string& out, const ReadLimit& limit) {
    out = FileUtils::getInstance()->getStringFromFile(path, limit);
    return !out.empty();
}

} // namespace engine
