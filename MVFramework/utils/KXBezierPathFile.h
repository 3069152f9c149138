#pragma once

#include "engine/actions/interval/BezierConfig.h"

#include <string>
#include <vector>

// A Bézier path property list: "points", each "{anchor}|{handle before}|{handle after}" (read as end
// point, control 1, control 2), and "curves", each a list of indexes into the points joined by ",".
// The one reader of the format, shared by KXUtils and the game's path helpers.
struct KXBezierPathFile {
    std::vector<engine::BezierConfig> points;
    std::vector<std::vector<int>> curves;

    // Fills out from the file; false, with a warning naming operation and nothing read, unless the file
    // holds both keys.
    static bool read(const char* file, const char* operation, KXBezierPathFile& out);
    // "{end}|{control 1}|{control 2}"; a missing part reads as (0, 0).
    static engine::BezierConfig parseEntry(const std::string& text);
};
