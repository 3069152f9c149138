#include "engine/skeleton/TextFile.h"

#include "engine/storage/FileUtils.h"

#include <fstream>
#include <sstream>

namespace engine::skeleton {

bool readTextFile(const std::string& path, std::string& out) {
    // Resource names go through the search paths; FileUtils may be used from any thread.
    std::string full = FileUtils::getInstance()->fullPathForFilename(path);
    if (full.empty()) return false;
    std::ifstream in(full, std::ios::binary);
    if (!in) return false;
    std::ostringstream buffer;
    buffer << in.rdbuf();
    if (in.bad()) return false;
    out = buffer.str();
    return true;
}

} // namespace engine::skeleton
