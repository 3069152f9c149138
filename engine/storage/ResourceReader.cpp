#include "engine/storage/ResourceReader.h"

#include "engine/storage/FileUtils.h"

namespace engine {

std::string ResourceReader::fullPath(const std::string& name) {
    std::string path = FileUtils::getInstance()->fullPathForFilename(name);
    return path.empty() ? name : path;
}

bool ResourceReader::readBytes(const std::string& path, std::vector<std::uint8_t>& out) {
    out = FileUtils::getInstance()->getDataFromFile(path);
    return !out.empty();
}

bool ResourceReader::readText(const std::string& path, std::string& out) {
    out = FileUtils::getInstance()->getStringFromFile(path);
    return !out.empty();
}

} // namespace engine
