#pragma once

#include "Job.h"

#include <string>
#include <vector>

namespace content {

class Output;

// The layout of content/src and the reader of each part of it:
//   pictures/*.txt  sounds/*.txt  particles/*.txt  paths/*.txt  bmfonts/*.txt  fonts.txt
//   skeletons/**/*.skel  files/** (copied as they are)
class Sources {
public:
    static void collect(const std::string& root, std::vector<Job>& jobs);
    // Records that a produced file names another resource (checked after all jobs ran).
    static void reference(const std::string& path, const std::string& source);
    static void checkReferences(const Output& output);
    // The files under folder whose names end with extension (all files when empty), sorted.
    static std::vector<std::string> list(const std::string& folder, const std::string& extension, bool recursive);
};

} // namespace content
