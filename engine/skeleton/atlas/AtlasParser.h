#pragma once

#include <string>

namespace engine::skeleton {

class Atlas;

// Reads the atlas text format into an atlas: a page line (after a blank line), its "size", "format",
// "filter", "repeat" lines, then region names each followed by "rotate", "xy", "size", "orig",
// "offset", "index" lines. Unknown keys are skipped.
class AtlasParser {
public:
    // False with a reason in `error` (line number included) when the text is damaged. Signs that the text
    // was cut short (a region without its size, a last line without its line break) are not errors: they
    // go to `warning`, which stays empty otherwise.
    static bool parse(const std::string& text, const std::string& folder, Atlas& atlas, std::string& error,
                      std::string& warning);
};

} // namespace engine::skeleton
