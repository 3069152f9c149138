// Runs a fuzz program's entry on files, without libFuzzer: the seed corpus as a plain test of the
// normal build, and a way to replay a crash file under a debugger.
//
//   <program> [--root FOLDER PATTERN...] [FILE or FOLDER...]
//
// A pattern is matched against paths relative to the root ('*' also crosses folders); at most 40 files
// a pattern are taken, in name order.
#include <fnmatch.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

namespace {

namespace fs = std::filesystem;

void addFiles(const fs::path& path, std::vector<fs::path>& files) {
    std::error_code ec;
    if (fs::is_directory(path, ec)) {
        std::vector<fs::path> found;
        for (const auto& entry : fs::recursive_directory_iterator(path, ec))
            if (entry.is_regular_file()) found.push_back(entry.path());
        std::sort(found.begin(), found.end());
        files.insert(files.end(), found.begin(), found.end());
    } else if (fs::is_regular_file(path, ec)) {
        files.push_back(path);
    }
}

void addMatches(const fs::path& root, const char* pattern, std::vector<fs::path>& files) {
    std::vector<fs::path> found;
    std::error_code ec;
    for (const auto& entry : fs::recursive_directory_iterator(root, ec)) {
        if (!entry.is_regular_file()) continue;
        const std::string relative = fs::relative(entry.path(), root).generic_string();
        if (::fnmatch(pattern, relative.c_str(), 0) == 0) found.push_back(entry.path());
    }
    std::sort(found.begin(), found.end());
    if (found.size() > 40) found.resize(40);
    files.insert(files.end(), found.begin(), found.end());
}

} // namespace

int main(int argc, char** argv) {
    std::vector<fs::path> files;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--root") == 0 && i + 1 < argc) {
            const fs::path root = argv[++i];
            for (; i + 1 < argc && std::strncmp(argv[i + 1], "--", 2) != 0 && !fs::exists(argv[i + 1]); ++i)
                addMatches(root, argv[i + 1], files);
            continue;
        }
        addFiles(argv[i], files);
    }
    if (files.empty()) {
        std::fprintf(stderr, "no input files\n");
        return 1;
    }
    for (const fs::path& file : files) {
        std::ifstream in(file, std::ios::binary);
        const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        LLVMFuzzerTestOneInput(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
    }
    std::printf("%zu files replayed\n", files.size());
    return 0;
}
