/*
 * Collects the file paths of one folder into a caller's vector, appending to what it holds.
 * Folders under the local prefix are read with opendir; others are asked of the Java side, which
 * answers with names ended by bars. Ordering comes last and covers the whole vector, earlier
 * entries included.
 */
#include "MVFramework/utils/KXUtils.h"

#include "MVFramework/bridge/KXActionCode.h"
#include "MVFramework/bridge/KXSettings.h"

#include <algorithm>
#include <dirent.h>
#include <sys/stat.h>

namespace {

bool isFolder(const std::string& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

// The names the Java side gives, each followed by "|"; text after the last "|" is not a name.
void appendAnswered(const std::string& folder, const std::string& answer, std::vector<std::string>& out) {
    std::size_t start = 0;
    for (std::size_t bar = answer.find('|'); bar != std::string::npos; bar = answer.find('|', start)) {
        out.push_back(folder + "/" + answer.substr(start, bar - start));
        start = bar + 1;
    }
}

// False when the folder cannot be opened.
bool appendListed(const std::string& folder, const char* suffix, std::vector<std::string>& out) {
    DIR* dir = ::opendir(folder.c_str());
    if (!dir) return false;
    const std::string ending = suffix ? suffix : "";
    while (dirent* entry = ::readdir(dir)) {
        std::string name = entry->d_name;
        // Besides hidden files this drops "." and "..".
        if (name.empty() || name[0] == '.') continue;
        std::string full = folder + "/" + name;
        if (isFolder(full)) continue;
        // The length test must come first: for a name shorter than the suffix the subtraction
        // would wrap round.
        if (name.size() < ending.size() || name.compare(name.size() - ending.size(), ending.size(), ending) != 0)
            continue;
        out.push_back(full);
    }
    ::closedir(dir);
    return true;
}

} // namespace

void KXUtils::getFolderFiles(const char* path, std::vector<std::string>& out, const char* suffix, int order) {
    std::string folder = path ? path : "";
    if (!startWith(folder, KXSettings::getLocalFolderPrefix().c_str())) {
        std::string request = folder + "|" + (suffix ? suffix : "");
        appendAnswered(folder, callaction_retstr(KXAction::FOLDER_FILES, request.c_str()), out);
    } else if (!appendListed(folder, suffix, out)) {
        // A folder that will not open leaves the vector as it was, not even reordered.
        return;
    }
    if (order == 1) {
        // Compared character by character, so "f10" comes before "f2".
        std::sort(out.begin(), out.end());
    } else if (order == 2) {
        // Turns the found order round; it does not sort downwards.
        std::reverse(out.begin(), out.end());
    }
}
