/*
 * Writes the resource folder and keeps account of the paths this run has produced. A write claims
 * its path under the mutex and then stores the bytes outside it, so producers of different files
 * can work at the same time. removeStale() deletes whatever was not claimed, so it must run after
 * the last write.
 */
#include "Output.h"

#include "SourceError.h"
#include "SourceFile.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>

namespace fs = std::filesystem;

namespace content {

Output::Output(std::string root) : m_root(std::move(root)) {}

void Output::checkPath(const std::string& path, const std::string& source)
{
    bool bad = path.empty() || path.front() == '/' || path.back() == '/' || path.find('\\') != std::string::npos ||
               path.find("//") != std::string::npos || path.find(' ') != std::string::npos;
    for (size_t start = 0; !bad && start < path.size();) {
        size_t slash = path.find('/', start);
        std::string part = path.substr(start, slash - start);
        bad = part == "." || part == "..";
        start = slash == std::string::npos ? path.size() : slash + 1;
    }
    if (bad)
        throw SourceError(source + ": '" + path + "' is not a relative resource path");
}

void Output::claim(const std::string& path, const std::string& source)
{
    checkPath(path, source);
    std::lock_guard<std::mutex> lock(m_mutex);
    // emplace leaves an existing entry alone, so the fault can name the first producer.
    auto [it, inserted] = m_sources.emplace(path, source);
    if (!inserted)
        throw SourceError(source + ": '" + path + "' is also produced by " + it->second);
}

void Output::noteWords(const std::string& path)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_words.insert(path);
}

std::vector<std::string> Output::wordPictures() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return {m_words.begin(), m_words.end()};
}

void Output::noteThumbnail(const std::string& path, const std::string& madeFrom)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    // A second note for the same path replaces the first.
    m_thumbnails[path] = madeFrom;
}

std::map<std::string, std::string> Output::thumbnails() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_thumbnails;
}

// The size is compared first, which spares reading a file of another length. A missing file, or
// one whose reading throws SourceError, counts as different and is written anew.
static bool sameBytes(const fs::path& file, const std::string& bytes)
{
    std::error_code error;
    if (!fs::is_regular_file(file, error) || fs::file_size(file, error) != bytes.size())
        return false;
    try {
        return readWholeFile(file.string()) == bytes;
    } catch (const SourceError&) {
        return false;
    }
}

void Output::store(const std::string& path, const std::string& bytes)
{
    fs::path file = fs::path(m_root) / path;
    if (sameBytes(file, bytes))
        return;
    fs::create_directories(file.parent_path());
    // The temporary file lies in the same folder, so the rename stays within one file system. If
    // the run stops before it, the old file is still whole, and a later removeStale() finds the
    // .partial file unclaimed and deletes it.
    fs::path temporary = file;
    temporary += ".partial";
    {
        // The block ends the stream's life, so the file is closed before it is renamed.
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), std::streamsize(bytes.size()));
        if (!out)
            throw SourceError(file.string() + ": cannot be written");
    }
    fs::rename(temporary, file);
    ++m_written;
}

void Output::write(const std::string& path, const std::string& bytes, const std::string& source)
{
    claim(path, source);
    store(path, bytes);
}

void Output::copyFile(const std::string& path, const std::string& from, const std::string& source)
{
    claim(path, source);
    store(path, readWholeFile(from));
}

bool Output::isProduced(const std::string& path) const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_sources.count(path) != 0;
}

std::vector<std::string> Output::produced() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    std::vector<std::string> paths;
    for (const auto& entry : m_sources)
        paths.push_back(entry.first);
    return paths;
}

int Output::removeStale()
{
    int removed = 0;
    std::error_code error;
    if (!fs::is_directory(m_root, error))
        return 0;
    // Paths are collected before anything is deleted, because changing a folder during the walk
    // could upset the iterator.
    std::vector<fs::path> files, folders;
    for (const auto& entry : fs::recursive_directory_iterator(m_root)) {
        if (entry.is_directory())
            folders.push_back(entry.path());
        else
            files.push_back(entry.path());
    }
    for (const fs::path& file : files) {
        // generic_string() gives '/' separators, as the claimed paths have, on each platform.
        std::string relative = fs::relative(file, m_root).generic_string();
        if (!isProduced(relative)) {
            fs::remove(file, error);
            ++removed;
        }
    }
    // Deepest first, so emptied parents go too.
    std::sort(folders.begin(), folders.end(), [](const fs::path& a, const fs::path& b) { return a.native().size() > b.native().size(); });
    // A child's path is longer than its parent's, so sorting by length is enough to reach the
    // child first. A folder that still holds a file is kept.
    for (const fs::path& folder : folders)
        if (fs::is_empty(folder, error))
            fs::remove(folder, error);
    return removed;
}

} // namespace content
