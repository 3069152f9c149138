/*
 * Writes a file through a temporary neighbour and clears away such neighbours left by unfinished
 * writes. write registers its temporary name in s_writing, sweeps old leftovers of the target,
 * then fills, flushes and renames the file. The sweeps share removeMatching, which skips
 * registered names, so threads writing the same target do not delete each other's work. Names are
 * compared as strings, so both sides build them from folderOf.
 */
#include "engine/storage/AtomicFile.h"

#include "engine/base/Log.h"

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <functional>
#include <mutex>
#include <set>
#include <unistd.h>

namespace engine {

namespace {

constexpr const char* TEMPORARY_MARK = ".tmp.";

std::mutex s_writingMutex;
// The temporary files this process is writing now: never stale.
std::set<std::string> s_writing;
// Makes each write's name different within the process, even for the same target.
std::atomic<unsigned> s_nextNumber{0};

std::filesystem::path folderOf(const std::string& path) {
    std::filesystem::path folder = std::filesystem::path(path).parent_path();
    // A bare file name has no parent path; "." stands in, so the folder can be listed.
    return folder.empty() ? std::filesystem::path(".") : folder;
}

// Registers a temporary name while a write uses it.
class WritingEntry {
public:
    explicit WritingEntry(std::string temp) : m_temp(std::move(temp)) {
        std::lock_guard<std::mutex> lock(s_writingMutex);
        s_writing.insert(m_temp);
    }
    ~WritingEntry() {
        std::lock_guard<std::mutex> lock(s_writingMutex);
        s_writing.erase(m_temp);
    }
    WritingEntry(const WritingEntry&) = delete;
    WritingEntry& operator=(const WritingEntry&) = delete;

private:
    std::string m_temp;
};

} // namespace

namespace {

// Whether the end of name from `from` is "<process>" or "<process>.<number>": digits and dots, starting
// with a digit.
bool isTemporarySuffix(const std::string& name, std::size_t from) {
    if (from >= name.size() || name[from] < '0' || name[from] > '9') return false;
    for (std::size_t i = from; i < name.size(); ++i)
        if ((name[i] < '0' || name[i] > '9') && name[i] != '.') return false;
    return true;
}

// Removes the files of folder whose names match and that no write of this process is using.
int removeMatching(const std::filesystem::path& folder, const std::function<bool(const std::string&)>& matches) {
    std::error_code error;
    std::filesystem::directory_iterator it(folder, error);
    // A folder that cannot be opened, such as a missing one, counts as nothing removed.
    if (error) return 0;
    int removed = 0;
    for (; it != std::filesystem::directory_iterator(); it.increment(error)) {
        if (error) break;
        std::string name = it->path().filename().string();
        if (!matches(name)) continue;
        std::string full = (folder / name).string();
        {
            std::lock_guard<std::mutex> lock(s_writingMutex);
            if (s_writing.count(full) != 0) continue;
        }
        std::error_code status;
        // symlink_status does not follow links, so a link with a matching name stays, as does a
        // folder.
        if (!std::filesystem::is_regular_file(it->symlink_status(status))) continue;
        if (::unlink(full.c_str()) == 0) {
            ++removed;
            Log::warn("FileUtils", "removed %s, left by a write that did not finish", full.c_str());
        }
    }
    return removed;
}

} // namespace

// For target "a.json", "a.json.tmp.812.3" matches, while "a.json.tmp.x" and "a.json.tmp." do not.
bool AtomicFile::isTemporaryName(const std::string& name, const std::string& target) {
    std::string prefix = target + TEMPORARY_MARK;
    if (target.empty() || name.size() <= prefix.size() || name.compare(0, prefix.size(), prefix) != 0) return false;
    return isTemporarySuffix(name, prefix.size());
}

int AtomicFile::removeStaleTemporaries(const std::string& path) {
    std::string target = std::filesystem::path(path).filename().string();
    return removeMatching(folderOf(path), [&](const std::string& name) { return isTemporaryName(name, target); });
}

int AtomicFile::removeStaleTemporariesInFolder(const std::string& folder) {
    // The search starts at 1, so ".tmp.5" does not match. In "a.tmp.b.tmp.7" the first mark is
    // followed by "b" and fails; the second is followed by "7" and matches.
    return removeMatching(folder.empty() ? std::filesystem::path(".") : std::filesystem::path(folder),
                          [](const std::string& name) {
                              // The mark after a name of one character at least, at its last place that
                              // a temporary suffix follows.
                              for (std::size_t at = name.find(TEMPORARY_MARK, 1); at != std::string::npos;
                                   at = name.find(TEMPORARY_MARK, at + 1))
                                  if (isTemporarySuffix(name, at + std::strlen(TEMPORARY_MARK))) return true;
                              return false;
                          });
}

bool AtomicFile::write(const std::string& path, const void* data, std::size_t size) {
    std::string temp = (folderOf(path) / std::filesystem::path(path).filename()).string() + TEMPORARY_MARK +
                       std::to_string(::getpid()) + "." + std::to_string(s_nextNumber++);
    // Must come before the file is created, or another thread's sweep could delete it in between.
    // The entry lasts until return, after the rename or unlink.
    WritingEntry writing(temp);
    removeStaleTemporaries(path);
    // O_TRUNC matters when a process id recurs: a leftover of the same name is spared by the
    // sweep, being registered, and is emptied here.
    int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        Log::error("FileUtils", "cannot write %s: %s", path.c_str(), std::strerror(errno));
        return false;
    }
    const char* bytes = static_cast<const char*>(data);
    std::size_t done = 0;
    bool ok = true;
    // One call may take only part: with 10 bytes and 6 written, the next starts at byte 6 with 4
    // to go. Size 0 skips the loop and leaves an empty file.
    while (done < size) {
        ssize_t n = ::write(fd, bytes + done, size - done);
        if (n < 0) {
            // A signal interrupted the call before anything was written, so the same range is
            // tried again.
            if (errno == EINTR) continue;
            ok = false;
            break;
        }
        done += static_cast<std::size_t>(n);
    }
    // Flushing must precede the rename, or a crash could leave the target's name on data that
    // never reached the disk.
    if (ok && ::fsync(fd) != 0) ok = false;
    // Runs after a failure too, so the descriptor is not leaked; an error from closing also
    // prevents the rename.
    if (::close(fd) != 0) ok = false;
    if (ok && std::rename(temp.c_str(), path.c_str()) != 0) ok = false;
    if (!ok) {
        Log::error("FileUtils", "cannot write %s: %s", path.c_str(), std::strerror(errno));
        ::unlink(temp.c_str());
    }
    return ok;
}

} // namespace engine
