/*
 * Reads a whole file into memory through C stdio, with the text form built on the byte form.
 */
#include "engine/render/ResourceReader.h"

#include <cstdio>

namespace engine {

// FileUtils: until engine/platform/FileUtils.h is on this branch, names are taken as given.
std::string ResourceReader::fullPath(const std::string& name) { return name; }

bool ResourceReader::readBytes(const std::string& path, std::vector<std::uint8_t>& out) {
    out.clear();
    std::FILE* f = std::fopen(fullPath(path).c_str(), "rb");
    if (!f) return false;
    std::uint8_t buffer[65536];
    std::size_t n = 0;
    while ((n = std::fread(buffer, 1, sizeof(buffer), f)) > 0) out.insert(out.end(), buffer, buffer + n);
    // fread returns 0 both at the end of the file and on an error, so ferror must be asked, and
    // before fclose ends the stream.
    bool ok = !std::ferror(f);
    std::fclose(f);
    return ok;
}

bool ResourceReader::readText(const std::string& path, std::string& out) {
    std::vector<std::uint8_t> bytes;
    // On failure out keeps its old text, while readBytes clears its vector first.
    if (!readBytes(path, bytes)) return false;
    out.assign(bytes.begin(), bytes.end());
    return true;
}

} // namespace engine
