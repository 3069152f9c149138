#pragma once

#include "Job.h"

#include <string>
#include <vector>

namespace content {

class Output;

// Where the sources lie: the content source folder with its parts
//   pictures/*.txt  sounds/*.txt  particles/*.txt  paths/*.txt  bmfonts/*.txt  fonts.txt
//   skeletons/**/*.skel  files/** (copied as they are)
// plus further trees copied as they are, and the folder of required-name lists.
struct SourceFolders {
    std::string root;
    std::vector<std::pair<std::string, std::string>> copies; // folder, resource prefix
    std::string required;                                    // empty: no fill rules apply
};

class Sources {
public:
    // Reads every source into jobs: explicit lines first, then the fill rules for the
    // required names that no explicit line produces.
    static void collect(const SourceFolders& folders, std::vector<Job>& jobs);

    // Records a resource an explicit source will produce; false when it was already planned.
    static bool plan(const std::string& path);
    static bool isPlanned(const std::string& path);
    // Records that a produced file names another resource (checked after all jobs ran).
    static void reference(const std::string& path, const std::string& source);
    static void checkReferences(const Output& output);
    // Required names that neither an explicit source nor a fill rule produces.
    static const std::vector<std::string>& unfilled();

    // The files under folder whose names end with extension (all files when empty), sorted.
    static std::vector<std::string> list(const std::string& folder, const std::string& extension, bool recursive);
};

} // namespace content
