#pragma once

#include "engine/base/Value.h"
#include "engine/storage/ReadLimit.h"

#include <cstdint>
#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {

// Finds and reads resource files through an ordered list of search paths, and owns the writable folder.
// Every method may be called from any thread.
class FileUtils {
public:
    static FileUtils* getInstance();
    static void destroyInstance();

    // The folder relative search paths are taken from (ends in "/").
    void setResourceRoot(const std::string& root);
    std::string getResourceRoot() const;
    // Earlier paths win. Relative paths are under the resource root; each ends in "/".
    void setSearchPaths(const std::vector<std::string>& paths);
    void addSearchPath(const std::string& path, bool front = false);
    std::vector<std::string> getSearchPaths() const;

    // The full path of a name through the search paths, or "" when no such file exists. An absolute path
    // is returned as it is when the file exists.
    std::string fullPathForFilename(const std::string& name) const;
    bool isFileExist(const std::string& name) const;
    static bool isAbsolutePath(const std::string& path) { return !path.empty() && path[0] == '/'; }
    static bool isDirectoryExist(const std::string& path);
    // Creates the folder and its parents (mode 0755).
    static bool createDirectory(const std::string& path);
    static bool removeFile(const std::string& path);

    // Whole-file reads of a name or full path; empty when absent. Only regular files are read; one larger
    // than the limit of its kind is refused unread, with one warning naming it.
    std::vector<std::uint8_t> getDataFromFile(const std::string& name, const ReadLimit& limit = ReadLimit::ANY) const;
    std::string getStringFromFile(const std::string& name, const ReadLimit& limit = ReadLimit::ANY) const;
    // Reads of a full path, without a log line: false with the reason when it is not a regular file, cannot
    // be read or is larger than the limit. The head is the first count bytes at most.
    static bool readRegularFile(const std::string& path, const ReadLimit& limit, std::vector<std::uint8_t>& out,
                                std::string& error);
    static bool getHeadOfFile(const std::string& path, std::size_t count, std::vector<std::uint8_t>& out,
                              std::string& error);
    // Atomic whole-file writes to a full path.
    static bool writeDataToFile(const std::vector<std::uint8_t>& data, const std::string& path);
    static bool writeStringToFile(const std::string& text, const std::string& path);

    // The folder the program may write to (ends in "/"); the host sets it.
    void setWritablePath(const std::string& path);
    std::string getWritablePath() const;

    // Property lists (XML).
    ValueMap getValueMapFromFile(const std::string& name) const;
    ValueVector getValueVectorFromFile(const std::string& name) const;
    static ValueMap getValueMapFromData(const char* data, std::size_t size);
    static bool writeValueMapToFile(const ValueMap& map, const std::string& path);
    static bool writeValueVectorToFile(const ValueVector& vector, const std::string& path);
    static std::string serializeValueMap(const ValueMap& map);

    // Forgets the remembered full paths (after the search paths or the files changed).
    void purgeCachedEntries();

private:
    FileUtils();

    static std::string withSlash(const std::string& path);
    std::string resolveSearchPath(const std::string& path) const;

    mutable std::mutex m_mutex;
    std::string m_resourceRoot;
    std::vector<std::string> m_searchPaths;
    std::string m_writablePath;
    mutable std::unordered_map<std::string, std::string> m_fullPathCache;

    static FileUtils* s_instance;
};

} // namespace engine
