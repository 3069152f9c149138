/*
 * Gathers all source folders into one job list and keeps the shared record of planned paths,
 * references between files and required names left unmade. collect() resets that record, lets the
 * explicit sources plan their paths and only then runs the fill rules, which work around what is
 * planned. After the jobs have run, checkReferences() holds the references against the output. The
 * record lives in file-level variables, so it describes one collection at a time.
 */
#include "Sources.h"

#include "BitmapFontManifest.h"
#include "FileTree.h"
#include "Output.h"
#include "ParticleManifest.h"
#include "PathManifest.h"
#include "PictureManifest.h"
#include "RequiredList.h"
#include "SkeletonManifest.h"
#include "SoundManifest.h"
#include "SourceError.h"

#include <algorithm>
#include <filesystem>
#include <set>
#include <utility>

namespace fs = std::filesystem;

namespace content {

namespace {

// Each pair is the resource named and the place that names it, which becomes the start of the
// error message.
std::vector<std::pair<std::string, std::string>> s_references;
std::set<std::string> s_planned;
std::vector<std::string> s_unfilled;

} // namespace

std::vector<std::string> Sources::list(const std::string& folder, const std::string& extension, bool recursive)
{
    std::vector<std::string> files;
    std::error_code error;
    // A missing folder gives an empty list, so each part of the source tree is optional.
    if (!fs::is_directory(folder, error))
        return files;
    auto take = [&](const fs::directory_entry& entry) {
        std::string name = entry.path().filename().string();
        // Names starting with a dot are skipped. The length test must come before the comparison,
        // because the subtraction would wrap for a name shorter than the extension. For "a.txt"
        // and ".txt" the comparison starts at character 1.
        if (entry.is_regular_file() && name[0] != '.' && name.size() >= extension.size() &&
            name.compare(name.size() - extension.size(), extension.size(), extension) == 0)
            files.push_back(entry.path().string());
    };
    if (recursive)
        for (const auto& entry : fs::recursive_directory_iterator(folder))
            take(entry);
    else
        for (const auto& entry : fs::directory_iterator(folder))
            take(entry);
    // The file system lists entries in no fixed order; sorting keeps the order of jobs, and of
    // fill rules, the same everywhere.
    std::sort(files.begin(), files.end());
    return files;
}

void Sources::collect(const SourceFolders& folders, std::vector<Job>& jobs)
{
    s_references.clear();
    s_planned.clear();
    s_unfilled.clear();
    const std::string& root = folders.root;
    // Fill rules wait here until each explicit source has been read, as a later file may still
    // name a path that a rule would match.
    std::vector<Line> pictureFills, soundFills;
    std::vector<SkeletonTemplate> skeletonFills;
    for (const std::string& file : list(root + "/pictures", ".txt", false))
        PictureManifest::read(file, jobs, pictureFills);
    for (const std::string& file : list(root + "/sounds", ".txt", false))
        SoundManifest::read(file, jobs, soundFills);
    for (const std::string& file : list(root + "/particles", ".txt", false))
        ParticleManifest::read(file, jobs);
    for (const std::string& file : list(root + "/paths", ".txt", false))
        PathManifest::read(file, jobs);
    for (const std::string& file : list(root + "/bmfonts", ".txt", false))
        BitmapFontManifest::read(file, jobs);
    for (const std::string& file : list(root + "/skeletons", ".skel", true))
        SkeletonManifest::read(file, jobs, skeletonFills);
    if (fs::exists(root + "/fonts.txt"))
        FileTree::readFontList(root + "/fonts.txt", jobs);
    FileTree::copyTree(root + "/files", "", jobs);
    for (const auto& [folder, prefix] : folders.copies)
        FileTree::copyTree(folder, prefix, jobs);

    // Without required names the rules have nothing to fill: they are dropped, and the unfilled
    // list stays empty.
    if (folders.required.empty())
        return;
    RequiredList required;
    required.read(folders.required);
    PictureManifest::fill(pictureFills, required.pictures(), jobs);
    SoundManifest::fill(soundFills, required.sounds(), jobs);
    SkeletonManifest::fill(skeletonFills, required.skeletons(), jobs);
    for (const std::string& name : required.pictures())
        if (!isPlanned(name))
            s_unfilled.push_back(name);
    for (const std::string& name : required.sounds())
        if (!isPlanned(name))
            s_unfilled.push_back(name);
    // Skeletons are required by bare name but looked up by their JSON file, so "hero" counts as
    // made when "hero.json" is planned.
    for (const std::string& name : required.skeletons())
        if (!isPlanned(name + ".json"))
            s_unfilled.push_back(name);
}

bool Sources::plan(const std::string& path)
{
    return s_planned.insert(path).second;
}

bool Sources::isPlanned(const std::string& path)
{
    return s_planned.count(path) != 0;
}

void Sources::reference(const std::string& path, const std::string& source)
{
    // Only noted for now, since the resource may come from a source that has not been read yet.
    s_references.emplace_back(path, source);
}

void Sources::checkReferences(const Output& output)
{
    // Stops at the first missing resource, in the order the references were recorded.
    for (const auto& [path, source] : s_references)
        if (!output.isProduced(path))
            throw SourceError(source + ": names '" + path + "', which no source produces");
}

const std::vector<std::string>& Sources::unfilled()
{
    return s_unfilled;
}

} // namespace content
