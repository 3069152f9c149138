#include "engine/skeleton/TextFile.h"

#include "engine/base/Log.h"
#include "engine/storage/FileUtils.h"

namespace engine::skeleton {

bool readTextFile(const std::string& path, std::string& out) {
    // Resource names go through the search paths; FileUtils may be used from any thread.
    std::string full = FileUtils::getInstance()->fullPathForFilename(path);
    if (full.empty()) return false;
    std::vector<std::uint8_t> bytes;
    std::string error;
    if (!FileUtils::readRegularFile(full, ReadLimit::DOCUMENT, bytes, error)) {
        Log::warn("skeleton", "cannot read %s: %s", full.c_str(), error.c_str());
        return false;
    }
    out.assign(bytes.begin(), bytes.end());
    return true;
}

} // namespace engine::skeleton
