/*
 * Turns a font name into a file path by trying, in order, a font file of that name, fontconfig's
 * best match and a fixed fallback font. Answers from the last two steps are kept in a map under a
 * mutex, which also keeps the fontconfig calls to one thread at a time.
 */
#include "engine/label/SystemFont.h"

#include "engine/base/Log.h"
#include "engine/storage/FileUtils.h"

#include <fontconfig/fontconfig.h>

#include <map>
#include <mutex>

namespace engine {

namespace {

const char* FALLBACK = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc";

bool looksLikeFontFile(const std::string& name) {
    std::size_t dot = name.find_last_of('.');
    if (dot == std::string::npos) return false;
    std::string ext = name.substr(dot + 1);
    for (char& c : ext) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    return ext == "ttf" || ext == "ttc" || ext == "otf";
}

std::string matchWithFontconfig(const std::string& family) {
    // Loaded once, on the first call; fonts installed later are not seen by this configuration.
    static FcConfig* s_config = FcInitLoadConfigAndFonts();
    if (!s_config) return {};
    FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>(family.empty() ? "sans-serif" : family.c_str()));
    if (!pattern) return {};
    FcConfigSubstitute(s_config, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(s_config, pattern, &result);
    std::string path;
    if (match) {
        FcChar8* file = nullptr;
        // The string belongs to the match pattern, so it is copied into path before the pattern is
        // destroyed.
        if (FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch && file)
            path = reinterpret_cast<const char*>(file);
        FcPatternDestroy(match);
    }
    FcPatternDestroy(pattern);
    // Only outline fonts FreeType can size freely.
    if (!path.empty() && !looksLikeFontFile(path)) path.clear();
    if (!path.empty() && !FileUtils::getInstance()->isFileExist(path)) path.clear();
    return path;
}

} // namespace

const std::string& SystemFont::fallbackFontPath() {
    // The file is looked for only once, and the answer holds for the life of the process.
    static const std::string s_path = FileUtils::getInstance()->isFileExist(FALLBACK) ? FALLBACK : "";
    return s_path;
}

std::string SystemFont::resolve(const std::string& family) {
    static std::mutex s_mutex;
    static std::map<std::string, std::string> s_resolved;
    // A name such as "Title.TTF" that finds no file goes on to be matched as a family name.
    if (looksLikeFontFile(family)) {
        std::string file = FileUtils::getInstance()->fullPathForFilename(family);
        if (!file.empty()) return file;
    }
    std::lock_guard<std::mutex> lock(s_mutex);
    auto it = s_resolved.find(family);
    if (it != s_resolved.end()) return it->second;
    std::string path = matchWithFontconfig(family);
    if (path.empty()) path = fallbackFontPath();
    if (path.empty()) Log::error("SystemFont", "no font for the family \"%s\"", family.c_str());
    // An empty result is stored too, so a family without a font is searched for and logged only
    // once.
    s_resolved[family] = path;
    return path;
}

} // namespace engine
