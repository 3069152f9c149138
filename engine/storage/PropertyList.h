#pragma once

#include "engine/base/Value.h"

#include <cstddef>
#include <string>

namespace engine {

// XML property lists: dict, array, string, integer, real, true, false (date and data read as text).
class PropertyList {
public:
    // The root object of the list; false for text that is not a property list.
    static bool parse(const char* data, std::size_t size, Value& out);
    // Dictionary keys are written in sorted order, so equal maps give equal files.
    static std::string serialize(const Value& root);
};

} // namespace engine
