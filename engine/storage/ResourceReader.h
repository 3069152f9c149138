#pragma once

#include "engine/storage/ReadLimit.h"

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

// How the drawing code finds and reads resource files, through the search path of FileUtils.
class ResourceReader {
public:
    // The full path of a resource name; the name itself when nothing is found.
    static std::string fullPath(const std::string& name);
    // The whole file; false when it cannot be read (a larger file than the limit is refused with a warning)
    // or is empty.
    static bool readBytes(const std::string& path, std::vector<std::uint8_t>& out,
                          const ReadLimit& limit = ReadLimit::ANY);
    static bool readText(const std::string& path, std::string& out, const ReadLimit& limit = ReadLimit::ANY);
};

} // namespace engine
