#pragma once

#include <atomic>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <vector>

namespace content {

// The resource folder being built. Files are written only when their bytes change (so an
// unchanged file keeps its time), through a temporary name and a rename; a path produced
// twice in one run is a fault; files no source produced are removed at the end.
class Output {
public:
    explicit Output(std::string root);

    // path is relative to the root, with '/' separators; source names the producer for faults.
    void write(const std::string& path, const std::string& bytes, const std::string& source);
    // Claims a path for a producer that writes it in another way (copyFile).
    void copyFile(const std::string& path, const std::string& from, const std::string& source);
    bool isProduced(const std::string& path) const;
    // Records a picture that carries words, for the list of pictures that need a language twin.
    void noteWords(const std::string& path);
    std::vector<std::string> wordPictures() const;
    // Records what a thumbnail was made from ("TARGET [skin=S] [worn=P,...]"), for the list of thumbnails.
    void noteThumbnail(const std::string& path, const std::string& madeFrom);
    std::map<std::string, std::string> thumbnails() const;

    // Removes files and empty folders that this run did not produce; returns how many files.
    int removeStale();
    std::vector<std::string> produced() const;
    int writtenCount() const { return m_written.load(); }
    const std::string& root() const { return m_root; }

    static void checkPath(const std::string& path, const std::string& source);

private:
    void claim(const std::string& path, const std::string& source);
    void store(const std::string& path, const std::string& bytes);

    std::string m_root;
    mutable std::mutex m_mutex;
    std::map<std::string, std::string> m_sources;
    std::set<std::string> m_words;
    std::map<std::string, std::string> m_thumbnails;
    std::atomic<int> m_written{0};
};

} // namespace content
