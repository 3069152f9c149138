#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace structure {

// The includes of a source tree that name files of the repository itself.
class IncludeScanner {
public:
    struct Include {
        std::string file;   // the including file, relative to the root
        int line = 0;
        std::string target; // the included file, relative to the root
    };

    // Every C and C++ source under the root's engine/, MVFramework/, game/, host/, content/, tests/, bench/
    // and fuzz/. A quoted name is looked up beside the including file first, then from the root, as the
    // compiler does; names outside the repository's folders (the system's headers) are left out.
    static std::vector<Include> scan(const std::filesystem::path& root);
};

} // namespace structure
