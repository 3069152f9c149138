#include "engine/skeleton/TextFile.h"

#include <fstream>
#include <sstream>

namespace engine::skeleton {

bool readTextFile(const std::string& path, std::string& out) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::ostringstream buffer;
    buffer << in.rdbuf();
    if (in.bad()) return false;
    out = buffer.str();
    return true;
}

} // namespace engine::skeleton
