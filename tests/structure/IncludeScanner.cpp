/*
 * Finds include directives by matching text line by line, with no preprocessing, so a directive
 * inside a disabled #if block is reported too. The scan first gathers the source files of the
 * known folders and sorts them, then resolves each included name to a path and passes it through
 * the same helper that makes the including file's path relative to the root. An empty result from
 * that helper drops the include.
 */
#include "tests/structure/IncludeScanner.h"

#include <algorithm>
#include <fstream>
#include <regex>

namespace fs = std::filesystem;

namespace structure {

namespace {

const std::vector<std::string>& sourceFolders() {
    static const std::vector<std::string> folders{"engine", "MVFramework", "game", "host",
                                                  "content", "tests", "bench", "fuzz"};
    return folders;
}

bool isSource(const fs::path& path) {
    static const std::vector<std::string> kinds{".h", ".hpp", ".c", ".cc", ".cpp", ".inl", ".ipp"};
    return std::find(kinds.begin(), kinds.end(), path.extension().string()) != kinds.end();
}

// The path relative to the root, or empty when it leaves the root or names no source folder.
std::string inRepository(const fs::path& root, const fs::path& path) {
    // Works on the text of the paths alone, so a target that does not exist still gets a name:
    // engine/a/../../game/common/D.h becomes game/common/D.h.
    fs::path relative = path.lexically_normal().lexically_relative(root.lexically_normal());
    if (relative.empty() || *relative.begin() == "..") return {};
    const std::string top = relative.begin()->string();
    const auto& folders = sourceFolders();
    if (std::find(folders.begin(), folders.end(), top) == folders.end()) return {};
    return relative.generic_string();
}

} // namespace

std::vector<IncludeScanner::Include> IncludeScanner::scan(const fs::path& root) {
    // The anchor lets only blanks stand before the #, so a directive behind // does not match.
    static const std::regex directive(R"(^\s*#\s*include\s*([<"])([^>"]+)[>"])");
    std::vector<Include> includes;
    std::vector<fs::path> files;
    for (const std::string& folder : sourceFolders()) {
        std::error_code error;
        if (!fs::is_directory(root / folder, error)) continue;
        for (auto it = fs::recursive_directory_iterator(root / folder, error); !error && it != fs::end(it);
             it.increment(error))
            if (it->is_regular_file() && isSource(it->path())) files.push_back(it->path());
    }
    // Directory iteration has no set order; sorting makes the result repeatable.
    std::sort(files.begin(), files.end());
    for (const fs::path& file : files) {
        std::ifstream in(file);
        std::string text;
        std::string from = inRepository(root, file);
        for (int line = 1; std::getline(in, text); ++line) {
            std::smatch match;
            if (!std::regex_search(text, match, directive)) continue;
            const std::string name = match[2];
            fs::path beside = file.parent_path() / name;
            std::error_code error;
            fs::path resolved = match[1] == "\"" && fs::exists(beside, error) ? beside : root / name;
            std::string target = inRepository(root, resolved);
            if (!target.empty()) includes.push_back({from, line, target});
        }
    }
    return includes;
}

} // namespace structure
