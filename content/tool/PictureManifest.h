#pragma once

#include "Job.h"
#include "SourceFile.h"

#include <string>
#include <vector>

namespace content {

// Picture manifests: one line per picture, or per numbered range of pictures:
//   PATH [FIRST..LAST] WxH KIND COLOUR [LABEL] [shape=S] [shine=B] [cross=B] [hole=F]
// and fill rules, which draw every required picture matching a pattern that no line names:
//   fill PATTERN WxH KIND COLOUR [LABEL] [options]
// ('*' within a folder, "**" across folders; a fill label may hold {stem}, {folder} and {n},
// the number in the file name).
class PictureManifest {
public:
    // Explicit lines become jobs; fill lines are kept for fill().
    static void read(const std::string& file, std::vector<Job>& jobs, std::vector<Line>& fills);
    static void fill(const std::vector<Line>& fills, const std::vector<std::string>& required, std::vector<Job>& jobs);
};

// Expands {stem}, {folder} and {n} of a fill label for a path.
std::string fillLabel(const std::string& label, const std::string& path);

} // namespace content
