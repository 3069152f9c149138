#pragma once

#include <string>

namespace engine::skeleton {

// Reads a whole resource file (a name found through the search paths, or a full path) as bytes;
// false when it cannot be found or read. Safe on any thread.
bool readTextFile(const std::string& path, std::string& out);

} // namespace engine::skeleton
