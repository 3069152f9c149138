/*
 * Turns resource names into full paths and reads or writes whole files. A read by name first goes
 * through fullPathForFilename, which tries the search paths in order and keeps hits in a cache;
 * the contents are then read through a descriptor that is checked after opening. m_mutex guards
 * the root, the search paths, the writable path and the cache, and is released before file
 * contents are read. Changing the root or the search paths clears the cache, since its entries
 * depend on both. Writes are handed to AtomicFile, and property lists are converted by
 * PropertyList.
 */
#include "engine/storage/FileUtils.h"

#include "engine/base/Log.h"
#include "engine/storage/AtomicFile.h"
#include "engine/storage/PropertyList.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace engine {

FileUtils* FileUtils::s_instance = nullptr;

namespace {
// Guards the pointer itself, so it cannot be the object's own m_mutex, which does not exist before
// creation or after deletion.
std::mutex s_instanceMutex;

// stat follows symbolic links, so a link to a regular file counts; a folder, a pipe or a missing
// path does not.
bool isRegularFile(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}
} // namespace

FileUtils* FileUtils::getInstance() {
    std::lock_guard<std::mutex> lock(s_instanceMutex);
    if (!s_instance) s_instance = new FileUtils();
    return s_instance;
}

// Pointers taken from getInstance earlier dangle after this. The next getInstance builds a new
// object with the default root, search paths and writable path.
void FileUtils::destroyInstance() {
    std::lock_guard<std::mutex> lock(s_instanceMutex);
    delete s_instance;
    s_instance = nullptr;
}

// The one empty search path stands for the resource root itself, so names are found directly under
// it until other paths are set.
FileUtils::FileUtils() : m_searchPaths{""} {
    char cwd[4096];
    // getcwd gives null when the path does not fit the buffer or cannot be read; the root is then
    // "./".
    m_resourceRoot = withSlash(::getcwd(cwd, sizeof cwd) ? cwd : ".");
    m_writablePath = "/tmp/";
}

// An empty path stays empty, because a slash added to it would make it the root of the file
// system. "ui" becomes "ui/", and "ui/" is left alone.
std::string FileUtils::withSlash(const std::string& path) {
    if (path.empty() || path.back() == '/') return path;
    return path + "/";
}

void FileUtils::setResourceRoot(const std::string& root) {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_resourceRoot = withSlash(root);
    m_fullPathCache.clear();
}

std::string FileUtils::getResourceRoot() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_resourceRoot;
}

void FileUtils::setSearchPaths(const std::vector<std::string>& paths) {
    std::lock_guard<std::mutex> lock(m_mutex);
    // An empty list leaves no search path at all, and then only absolute names resolve.
    m_searchPaths.clear();
    for (const auto& p : paths) m_searchPaths.push_back(withSlash(p));
    m_fullPathCache.clear();
}

void FileUtils::addSearchPath(const std::string& path, bool front) {
    std::lock_guard<std::mutex> lock(m_mutex);
    std::string p = withSlash(path);
    // Compared after withSlash, so "ui" and "ui/" are the same path. A path already in the list
    // keeps its place, even when front is set.
    for (const auto& existing : m_searchPaths)
        if (existing == p) return;
    if (front) {
        m_searchPaths.insert(m_searchPaths.begin(), p);
    } else {
        m_searchPaths.push_back(p);
    }
    // A path put in front may hold a file that now wins over a remembered one.
    m_fullPathCache.clear();
}

std::vector<std::string> FileUtils::getSearchPaths() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_searchPaths;
}

// Reads m_resourceRoot without locking: the caller must hold m_mutex, which is not recursive and
// would deadlock if taken again here.
std::string FileUtils::resolveSearchPath(const std::string& path) const {
    return isAbsolutePath(path) ? path : m_resourceRoot + path;
}

// With root "/app/" and search paths "hd/" and "", the name "a.png" is tried as "/app/hd/a.png"
// and then as "/app/a.png"; the first regular file wins.
std::string FileUtils::fullPathForFilename(const std::string& name) const {
    if (name.empty()) return "";
    // Absolute names need no shared state, so they skip the lock and the cache and are checked on
    // disk at each call.
    if (isAbsolutePath(name)) return isRegularFile(name) ? name : "";
    std::lock_guard<std::mutex> lock(m_mutex);
    auto cached = m_fullPathCache.find(name);
    // A hit is not checked on disk again, so a file deleted since then still resolves until the
    // cache is cleared.
    if (cached != m_fullPathCache.end()) return cached->second;
    for (const auto& searchPath : m_searchPaths) {
        std::string candidate = resolveSearchPath(searchPath) + name;
        if (isRegularFile(candidate)) {
            m_fullPathCache.emplace(name, candidate);
            return candidate;
        }
    }
    // Misses are not remembered, so a file created later is found without a purge.
    return "";
}

bool FileUtils::isFileExist(const std::string& name) const { return !fullPathForFilename(name).empty(); }

bool FileUtils::isDirectoryExist(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// Grows the path one character at a time and creates the prefix at each slash and at the end:
// "a/b" makes "a", then "a/b". The empty prefix before a leading slash is skipped.
bool FileUtils::createDirectory(const std::string& path) {
    if (path.empty()) return false;
    std::string partial;
    for (std::size_t i = 0; i <= path.size(); ++i) {
        if (i == path.size() || path[i] == '/') {
            // EEXIST is no failure here, because another thread or process may create the folder
            // between the check and mkdir.
            if (!partial.empty() && !isDirectoryExist(partial) && ::mkdir(partial.c_str(), 0755) != 0 &&
                errno != EEXIST) {
                Log::error("FileUtils", "cannot create folder %s", partial.c_str());
                return false;
            }
        }
        if (i < path.size()) partial += path[i];
    }
    // EEXIST is also what mkdir reports when a plain file has that name, so the result is
    // confirmed once more.
    return isDirectoryExist(path);
}

bool FileUtils::removeFile(const std::string& path) { return ::unlink(path.c_str()) == 0; }

namespace {

// Opens a regular file for reading; -1 with the reason otherwise.
int openRegular(const std::string& path, struct stat& st, std::string& error) {
    // Non-blocking, so that a pipe in a file's place cannot hold the reader.
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
        error = std::strerror(errno);
        return -1;
    }
    // fstat looks at the opened descriptor, not the path, so the file checked is the file read
    // even if the path is replaced in between.
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        error = "not a regular file";
        ::close(fd);
        return -1;
    }
    // The caller owns the descriptor and must close it; st holds the size at the time of opening.
    return fd;
}

// Up to limit bytes; false on a read error (a read that fails part way is not a shorter file).
bool readUpTo(int fd, std::size_t limit, std::vector<std::uint8_t>& out, std::string& error) {
    std::uint8_t buffer[65536];
    // The size of out counts towards the limit, so callers pass it empty.
    while (out.size() < limit) {
        // The last read is cut to what is left: a limit of 100000 asks for at most 65536 bytes,
        // and after a full read for 34464.
        ssize_t n = ::read(fd, buffer, std::min(sizeof buffer, limit - out.size()));
        // End of file before the limit is a success with fewer bytes.
        if (n == 0) return true;
        if (n < 0) {
            // A signal came before any byte was read, so the same read is tried again.
            if (errno == EINTR) continue;
            error = std::strerror(errno);
            out.clear();
            return false;
        }
        out.insert(out.end(), buffer, buffer + n);
    }
    return true;
}

} // namespace

// On each failure out is left empty, so a caller cannot mistake part of a file for the whole.
bool FileUtils::readRegularFile(const std::string& path, const ReadLimit& limit, std::vector<std::uint8_t>& out,
                                std::string& error) {
    out.clear();
    struct stat st {};
    int fd = openRegular(path, st, error);
    if (fd < 0) return false;
    const auto size = static_cast<unsigned long long>(st.st_size);
    bool ok = false;
    // Judged by the size from fstat, so a file too large costs neither a read nor memory.
    if (size > limit.bytes) {
        error = limit.refusal(std::to_string(size) + " bytes");
    } else if (readUpTo(fd, limit.bytes + 1, out, error)) {
        // One byte past the limit tells a file that grew since its size was taken.
        ok = out.size() <= limit.bytes;
        if (!ok) {
            error = limit.refusal("grown");
            out.clear();
        }
    }
    ::close(fd);
    return ok;
}

// A name that does not resolve gives an empty result silently, a failed read gives one with a
// warning, and an empty file looks the same to the caller.
std::vector<std::uint8_t> FileUtils::getDataFromFile(const std::string& name, const ReadLimit& limit) const {
    std::string path = fullPathForFilename(name);
    std::vector<std::uint8_t> data;
    std::string error;
    if (!path.empty() && !readRegularFile(path, limit, data, error))
        Log::warn("FileUtils", "cannot read %s: %s", path.c_str(), error.c_str());
    return data;
}

// Unlike readRegularFile, a file larger than count is no error: the rest is left unread. A shorter
// file succeeds with the bytes it has.
bool FileUtils::getHeadOfFile(const std::string& path, std::size_t count, std::vector<std::uint8_t>& out,
                              std::string& error) {
    out.clear();
    struct stat st {};
    int fd = openRegular(path, st, error);
    if (fd < 0) return false;
    bool ok = readUpTo(fd, count, out, error);
    ::close(fd);
    return ok;
}

// The bytes are taken as they are, zero bytes included, with no change of encoding.
std::string FileUtils::getStringFromFile(const std::string& name, const ReadLimit& limit) const {
    std::vector<std::uint8_t> data = getDataFromFile(name, limit);
    return std::string(data.begin(), data.end());
}

bool FileUtils::writeDataToFile(const std::vector<std::uint8_t>& data, const std::string& path) {
    return AtomicFile::write(path, data.data(), data.size());
}

bool FileUtils::writeStringToFile(const std::string& text, const std::string& path) {
    return AtomicFile::write(path, text);
}

void FileUtils::setWritablePath(const std::string& path) {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_writablePath = withSlash(path);
}

std::string FileUtils::getWritablePath() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_writablePath;
}

namespace {

// The property list of a full path as a value of the type wanted; Null, with one log line, otherwise.
Value readPropertyList(const std::string& path, Value::Type_e type) {
    std::vector<std::uint8_t> bytes;
    std::string error;
    if (!FileUtils::readRegularFile(path, ReadLimit::DOCUMENT, bytes, error)) {
        Log::warn("FileUtils", "cannot read %s: %s", path.c_str(), error.c_str());
        return Value();
    }
    Value root;
    // A well-formed list with another kind of root, such as an array where a map is wanted, counts
    // as damaged too.
    if (!PropertyList::parse(reinterpret_cast<const char*>(bytes.data()), bytes.size(), root) || root.getType() != type) {
        Log::error("FileUtils", "damaged property list %s", path.c_str());
        return Value();
    }
    return root;
}

} // namespace

// A missing file gives an empty map without a log line; unreadable or damaged files are logged by
// readPropertyList.
ValueMap FileUtils::getValueMapFromFile(const std::string& name) const {
    std::string path = fullPathForFilename(name);
    if (path.empty()) return {};
    Value root = readPropertyList(path, Value::Type_e::MAP);
    return std::move(root.asValueMap());
}

ValueVector FileUtils::getValueVectorFromFile(const std::string& name) const {
    std::string path = fullPathForFilename(name);
    if (path.empty()) return {};
    Value root = readPropertyList(path, Value::Type_e::VECTOR);
    return std::move(root.asValueVector());
}

// Nothing is logged here, and a failed parse returns the same empty map as an empty dict.
ValueMap FileUtils::getValueMapFromData(const char* data, std::size_t size) {
    Value root;
    if (!PropertyList::parse(data, size, root) || root.getType() != Value::Type_e::MAP) return {};
    return root.asValueMap();
}

bool FileUtils::writeValueMapToFile(const ValueMap& map, const std::string& path) {
    return AtomicFile::write(path, PropertyList::serialize(Value(map)));
}

bool FileUtils::writeValueVectorToFile(const ValueVector& vector, const std::string& path) {
    return AtomicFile::write(path, PropertyList::serialize(Value(vector)));
}

std::string FileUtils::serializeValueMap(const ValueMap& map) { return PropertyList::serialize(Value(map)); }

void FileUtils::purgeCachedEntries() {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_fullPathCache.clear();
}

} // namespace engine
