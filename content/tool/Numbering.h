#pragma once

#include "SourceFile.h"

#include <string>

namespace content {

// Numbered names: a pattern holds at most one integer field written like printf's
// "%d", "%3d" or "%03d" ("%%" is a percent sign); ranges are written "first..last".
class Numbering {
public:
    static bool hasField(const Line& line, const std::string& pattern);
    static std::string format(const Line& line, const std::string& pattern, int number);
    // True when the token is a range; first and last are then set (first <= last).
    static bool parseRange(const Line& line, const std::string& token, int& first, int& last);
};

} // namespace content
