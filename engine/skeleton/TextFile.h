#pragma once

#include <string>

namespace engine::skeleton {

// Reads a whole file as bytes; false when it cannot be opened or read. Safe on any thread.
bool readTextFile(const std::string& path, std::string& out);

} // namespace engine::skeleton
