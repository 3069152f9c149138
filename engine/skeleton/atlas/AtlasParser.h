#pragma once

#include <string>

namespace engine::skeleton {

class Atlas;

// Reads the atlas text format into an atlas: a page line (after a blank line), its "size", "format",
// "filter", "repeat" lines, then region names each followed by "rotate", "xy", "size", "orig",
// "offset", "index" lines. Unknown keys are skipped.
class AtlasParser {
public:
    // False with a reason in `error` (line number included) when the text is damaged.
    static bool parse(const std::string& text, const std::string& folder, Atlas& atlas, std::string& error);
};

} // namespace engine::skeleton
