#pragma once

#include <cstddef>
#include <string>

namespace engine {

// Replaces a file as a whole: the data goes to a temporary file beside it, is flushed to the disk and then
// renamed over the target, so a crash leaves either the old file or the new one, never a mix.
//
// Temporary files are named "<file name>.tmp.<process>.<number>". One left behind by a write that was cut
// short (a killed process) is removed the next time the file is written, or when its reader calls
// removeStaleTemporaries on opening it.
class AtomicFile {
public:
    static bool write(const std::string& path, const void* data, std::size_t size);
    static bool write(const std::string& path, const std::string& text) { return write(path, text.data(), text.size()); }

    // Removes the temporary files of earlier writes of path that no write of this process is using;
    // returns how many were removed.
    static int removeStaleTemporaries(const std::string& path);
    // The same for every file of a folder whose name is a temporary name of some target: for folders whose
    // files get a new name at every write.
    static int removeStaleTemporariesInFolder(const std::string& folder);
    // Whether name (a file name without folder) is a temporary file of a write of target (also a name).
    static bool isTemporaryName(const std::string& name, const std::string& target);
};

} // namespace engine
