/*
 * Edits file names as text, handles files and folders on disk, and formats the local time. The
 * name functions take a null name as empty by way of view() and never touch the disk. A marker
 * starts the replaceable part of a name: removeFileSuffix cuts from it to the extension, and
 * addFileSuffix cuts first and then inserts, so repeated calls replace instead of pile up. Lists
 * from createFileList must go back to deleteFileList.
 */
#include "MVFramework/utils/KXUtils.h"

#include "engine/base/Clock.h"
#include "engine/base/Log.h"
#include "engine/storage/AtomicFile.h"
#include "engine/storage/FileUtils.h"

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string_view>
#include <sys/stat.h>

namespace {

std::string_view view(const char* text) { return text ? std::string_view(text) : std::string_view(); }

// Base 10 is explicit so that "012" reads as 12, not as octal; text without a leading number gives
// 0.
int toInt(const std::string& text) { return static_cast<int>(std::strtol(text.c_str(), nullptr, 10)); }

std::string padded(int n, int width) { return KXUtils::stringAddInt("", n, width); }

std::string localTime(const char* format) {
    std::time_t now = engine::Clock::wallSeconds();
    std::tm local{};
    localtime_r(&now, &local);
    char text[32];
    // strftime returns 0 if the text does not fit, which would give an empty string; the formats
    // used here need about half of the buffer.
    std::size_t length = std::strftime(text, sizeof text, format, &local);
    return std::string(text, length);
}

} // namespace

// ---- file names

std::string KXUtils::removeFileSuffix(const char* name, const char* marker) {
    std::string text(view(name));
    std::string_view mark = view(marker);
    if (mark.empty()) return text;
    std::size_t at = text.rfind(mark);
    std::size_t dot = text.rfind('.');
    if (at == std::string::npos || dot == std::string::npos) return text;
    std::size_t slash = text.rfind('/');
    // A marker found in a folder name does not count: "my@2x/cat.png" stays whole.
    if (slash != std::string::npos && at < slash) return text;
    std::size_t end = dot > at ? dot : text.size();
    text.erase(at, end - at);
    return text;
}

std::string KXUtils::addFileSuffix(const char* name, const char* marker, const char* suffix) {
    if (view(name).find('.') == std::string_view::npos) return std::string(view(name));
    std::string text = removeFileSuffix(name, marker);
    std::size_t dot = text.rfind('.');
    // Cutting can take the dot as well, as marker "." does with "a.png"; the name then comes back
    // unchanged.
    if (dot == std::string::npos) return std::string(view(name));
    text.insert(dot, std::string(view(marker)) + std::string(view(suffix)));
    return text;
}

std::string KXUtils::addFileSuffix(const char* name, const char* marker, int number) {
    return addFileSuffix(name, marker, std::to_string(number).c_str());
}

std::string KXUtils::getFilePath(const char* path) {
    std::string_view p = view(path);
    std::size_t slash = p.rfind('/');
    // Keeps the slash, so this and getFileName joined give the path again.
    return slash == std::string_view::npos ? std::string() : std::string(p.substr(0, slash + 1));
}

std::string KXUtils::getFileName(const char* path) {
    std::string_view p = view(path);
    std::size_t slash = p.rfind('/');
    return std::string(slash == std::string_view::npos ? p : p.substr(slash + 1));
}

int KXUtils::getFileNameNo(const char* path) {
    std::string p(view(path));
    // -1 marks a path without both slash and dot; "img/012.png" gives 12.
    if (p.find('/') == std::string::npos || p.find('.') == std::string::npos) return -1;
    p.erase(p.rfind('.'));
    std::size_t slash = p.rfind('/');
    if (slash != std::string::npos) p.erase(0, slash + 1);
    return toInt(p);
}

std::string KXUtils::createFileName(const char* prefix, int number, int width, const char* extension) {
    return std::string(view(prefix)) + padded(number, width) + (extension ? extension : ".png");
}

std::string KXUtils::createFileNameSuffix(const char* prefix, int first, int second, int width) {
    return std::string(view(prefix)) + padded(first, width) + "-" + padded(second, width) + ".png";
}

const char** KXUtils::createFileList(const char* prefix, int count, int start, int width) {
    std::size_t n = count > 0 ? static_cast<std::size_t>(count) : 0;
    // A count of zero or less still gives an array to be freed.
    const char** list = new const char*[n];
    for (std::size_t i = 0; i < n; ++i) {
        std::string name = createFileName(prefix, start + static_cast<int>(i), width);
        char* copy = new char[name.size() + 1];
        name.copy(copy, name.size());
        copy[name.size()] = '\0';
        list[i] = copy;
    }
    return list;
}

void KXUtils::deleteFileList(const char** list, int count) {
    if (!list) return;
    // count must be the one passed to createFileList, since the list has no end mark.
    for (int i = 0; i < count; ++i) delete[] list[i];
    delete[] list;
}

// ---- files and folders

bool KXUtils::fileExists(const char* path) {
    return engine::FileUtils::getInstance()->isFileExist(std::string(view(path)));
}

std::string KXUtils::getWritableFolderPath(const char* sub) {
    std::string path = engine::FileUtils::getInstance()->getWritablePath();
    std::string rest(view(sub));
    if (rest.empty()) return path;
    // The closing slash makes find() succeed in each round of the loop. mkdir creates one level
    // only, so "a/b" makes "a/" and then "a/b/".
    if (rest.back() != '/') rest += '/';
    std::size_t start = 0;
    while (start < rest.size()) {
        std::size_t slash = rest.find('/', start);
        path.append(rest, start, slash + 1 - start);
        start = slash + 1;
        struct stat info {};
        // Failures are ignored: the returned path is the same either way.
        if (::stat(path.c_str(), &info) != 0 || !S_ISDIR(info.st_mode)) ::mkdir(path.c_str(), 0755);
    }
    return path;
}

std::string KXUtils::getCachesFolderPath(const char* sub) { return getWritableFolderPath(sub); }

int KXUtils::deleteFile(const char* path) { return std::remove(std::string(view(path)).c_str()); }

bool KXUtils::copyFile(const char* from, const char* to) {
    std::string source(view(from));
    std::string target(view(to));
    std::error_code ec;
    // equivalent() catches one file under two names; with ec, a missing target gives an error code
    // and false rather than an exception, and the copy goes on.
    if (source.empty() || target.empty() || source == target || std::filesystem::equivalent(source, target, ec)) {
        engine::Log::debug("KXUtils", "%s: %s", "copyFile", ("refused " + source + " -> " + target).c_str());
        return false;
    }
    std::vector<std::uint8_t> data;
    std::string error;
    if (!engine::FileUtils::readRegularFile(source, engine::ReadLimit::ANY, data, error)) {
        engine::Log::warn("KXUtils", "copyFile: cannot read %s: %s", source.c_str(), error.c_str());
        return false;
    }
    // The writer logs its own failure.
    return engine::AtomicFile::write(target, data.data(), data.size());
}

// ---- date and time

std::string KXUtils::getSystemYMDHMS() { return localTime("%Y%m%d%H%M%S"); }

std::string KXUtils::getSystemYMD() { return localTime("%Y%m%d"); }
