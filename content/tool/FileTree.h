#pragma once

#include "Job.h"

#include <string>
#include <vector>

namespace content {

// Sources taken over unchanged: the tree under files/ (layouts, message tables, shaders and
// the language folders), checked by kind on the way (JSON and XML must parse), and the font
// copies listed in fonts.txt ("DESTINATION SOURCE-FILE" per line).
class FileTree {
public:
    // Every file under folder, to prefix + its path below folder ("" or "name/...").
    static void copyTree(const std::string& folder, const std::string& prefix, std::vector<Job>& jobs);
    static void readFontList(const std::string& file, std::vector<Job>& jobs);
    // Throws when text of a checked kind (by the path's extension) does not parse.
    static void check(const std::string& path, const std::string& text, const std::string& source);
};

} // namespace content
