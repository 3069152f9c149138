/*
 * Turns the text of a bitmap font description into metrics, a glyph table, a kerning table and a
 * list of picture paths. create finds the file and passes its text and folder to createWithText,
 * which hands out the object only when parse succeeds. parse splits the text line by line, checks
 * the fields it needs and resolves the page names last. After that the object does not change, and
 * the getters are plain lookups.
 */
#include "engine/label/BMFontConfiguration.h"

#include "engine/base/Log.h"
#include "engine/storage/FileUtils.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <map>
#include <sstream>

namespace engine {

namespace {

const char* TAG = "BMFont";
constexpr int MAX_PAGES = 64;

// The left letter fills the high 32 bits, so a pair and its reverse get different keys: (65, 86)
// gives 0x0000004100000056.
std::uint64_t pairKey(char32_t a, char32_t b) { return (static_cast<std::uint64_t>(a) << 32) | b; }

// The tag and key=value pairs of one line; values may be quoted and hold spaces.
struct Line {
    std::string tag;
    std::map<std::string, std::string> values;

    bool has(const char* key) const { return values.count(key) != 0; }
    // False when the value is absent or not a whole number.
    bool integer(const char* key, int& out) const {
        auto it = values.find(key);
        // A failed read leaves out untouched, so callers set a default first and may ignore the
        // result for optional fields.
        if (it == values.end() || it->second.empty()) return false;
        errno = 0;
        char* end = nullptr;
        long v = std::strtol(it->second.c_str(), &end, 10);
        // Text after the digits, as in "12px", fails through *end. The halved limits mean that two
        // accepted values can be added, or one negated, without overflowing an int.
        if (errno != 0 || *end != '\0' || v < INT_MIN / 2 || v > INT_MAX / 2) return false;
        out = static_cast<int>(v);
        return true;
    }
};

// Splits a line such as page id=0 file="a b.png" into the tag "page" and the values id = "0" and
// file = "a b.png". A key without "=" gets an empty value, and a repeated key keeps its last
// value. Each round of the main loop consumes at least one character, so damaged text cannot stall
// it.
Line splitLine(const std::string& text) {
    Line line;
    std::size_t i = 0, n = text.size();
    auto skipSpace = [&] {
        while (i < n && (text[i] == ' ' || text[i] == '\t' || text[i] == '\r')) ++i;
    };
    skipSpace();
    while (i < n && text[i] != ' ' && text[i] != '\t' && text[i] != '\r') line.tag.push_back(text[i++]);
    while (true) {
        skipSpace();
        if (i >= n) break;
        std::string key;
        while (i < n && text[i] != '=' && text[i] != ' ' && text[i] != '\t' && text[i] != '\r') key.push_back(text[i++]);
        std::string value;
        if (i < n && text[i] == '=') {
            ++i;
            if (i < n && text[i] == '"') {
                ++i;
                while (i < n && text[i] != '"') value.push_back(text[i++]);
                // Steps over the closing quote. When the quote is never closed, the value has run
                // to the end of the line and there is nothing to skip.
                if (i < n) ++i;
            } else {
                while (i < n && text[i] != ' ' && text[i] != '\t' && text[i] != '\r') value.push_back(text[i++]);
            }
        }
        if (!key.empty()) line.values[key] = value;
    }
    return line;
}

// Keeps the trailing slash so that a page name can be appended directly: "fonts/a.fnt" gives
// "fonts/". A bare file name gives an empty folder.
std::string folderOf(const std::string& path) {
    std::size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

} // namespace

BMFontConfiguration* BMFontConfiguration::create(const std::string& fntFile) {
    FileUtils* files = FileUtils::getInstance();
    std::string path = files->fullPathForFilename(fntFile);
    if (path.empty()) {
        Log::error(TAG, "no bitmap font file %s", fntFile.c_str());
        return nullptr;
    }
    return createWithText(files->getStringFromFile(path, ReadLimit::DOCUMENT), folderOf(path), path);
}

BMFontConfiguration* BMFontConfiguration::createWithText(const std::string& text, const std::string& folder,
                                                         const std::string& name) {
    BMFontConfiguration* config = new BMFontConfiguration();
    if (config->parse(text, folder, name)) {
        // The autorelease pool takes over the first reference, so a caller that keeps the font
        // must retain it. A failed parse may leave fields half filled, which is why that object is
        // deleted instead.
        config->autorelease();
        return config;
    }
    delete config;
    return nullptr;
}

// Needs the common line before any page or char line, because its page count bounds their ids.
// Unknown tags are skipped.
bool BMFontConfiguration::parse(const std::string& text, const std::string& folder, const std::string& name) {
    m_name = name;
    if (text.compare(0, 3, "BMF") == 0) {
        Log::error(TAG, "%s is a binary bitmap font; only the text format is read", name.c_str());
        return false;
    }
    int pageCount = -1;
    bool haveCommon = false;
    std::vector<std::string> pageNames;
    std::istringstream in(text);
    std::string raw;
    int lineNumber = 0;
    // The counts the file announces ("chars count=", "kernings count="), -1 when it does not, and the
    // lines seen: fewer lines than announced means the file was cut short.
    int announcedChars = -1, charLines = 0;
    int announcedKernings = -1, kerningLines = 0;
    while (std::getline(in, raw)) {
        ++lineNumber;
        Line line = splitLine(raw);
        if (line.tag == "info") {
            line.integer("size", m_fontSize);
            // The size may be written as a negative number; -32 is stored as 32.
            if (m_fontSize < 0) m_fontSize = -m_fontSize;
        } else if (line.tag == "common") {
            if (!line.integer("lineHeight", m_lineHeight) || m_lineHeight <= 0) {
                Log::error(TAG, "%s line %d: no usable lineHeight", name.c_str(), lineNumber);
                return false;
            }
            // A missing base falls back to the line height and a missing page count to one page.
            // Both are optional, unlike lineHeight.
            if (!line.integer("base", m_base)) m_base = m_lineHeight;
            if (!line.integer("pages", pageCount)) pageCount = 1;
            if (pageCount <= 0 || pageCount > MAX_PAGES) {
                Log::error(TAG, "%s line %d: %d pages", name.c_str(), lineNumber, pageCount);
                return false;
            }
            // The count is checked before it sizes this list. Empty names mark pages not yet seen,
            // and the loop after the last line rejects any that remain.
            pageNames.assign(static_cast<std::size_t>(pageCount), std::string());
            haveCommon = true;
        } else if (line.tag == "page") {
            int id = -1;
            // haveCommon is tested first: until then pageCount is -1 and pageNames has no slots to
            // index.
            if (!haveCommon || !line.integer("id", id) || id < 0 || id >= pageCount || !line.has("file") ||
                line.values["file"].empty()) {
                Log::error(TAG, "%s line %d: a page line without a usable id and file", name.c_str(), lineNumber);
                return false;
            }
            pageNames[static_cast<std::size_t>(id)] = line.values["file"];
        } else if (line.tag == "chars") {
            line.integer("count", announcedChars);
        } else if (line.tag == "kernings") {
            line.integer("count", announcedKernings);
        } else if (line.tag == "char") {
            ++charLines;
            Char c;
            int id = -1;
            if (!haveCommon || !line.integer("id", id) || id < 0 || id > 0x10FFFF || !line.integer("x", c.x) ||
                !line.integer("y", c.y) || !line.integer("width", c.width) || !line.integer("height", c.height) ||
                c.x < 0 || c.y < 0 || c.width < 0 || c.height < 0) {
                Log::error(TAG, "%s line %d: a damaged char line", name.c_str(), lineNumber);
                return false;
            }
            // These four may be absent and then stay 0. Page 0 is valid because at least one page
            // is required.
            line.integer("xoffset", c.xOffset);
            line.integer("yoffset", c.yOffset);
            line.integer("xadvance", c.xAdvance);
            line.integer("page", c.page);
            if (c.page < 0 || c.page >= pageCount) {
                Log::error(TAG, "%s line %d: char %d on page %d of %d", name.c_str(), lineNumber, id, c.page,
                           pageCount);
                return false;
            }
            // A repeated id replaces the earlier char, though both lines count towards the
            // announced total.
            m_chars[static_cast<char32_t>(id)] = c;
        } else if (line.tag == "kerning") {
            ++kerningLines;
            int first = -1, second = -1, amount = 0;
            // An incomplete pair is dropped without failing the font. It was already counted, so
            // it does not trigger the warning about missing kernings.
            if (line.integer("first", first) && line.integer("second", second) && line.integer("amount", amount) &&
                first >= 0 && second >= 0)
                m_kernings[pairKey(static_cast<char32_t>(first), static_cast<char32_t>(second))] = amount;
        }
    }
    if (!haveCommon) {
        Log::error(TAG, "%s has no common line", name.c_str());
        return false;
    }
    // An unannounced count is -1 and can never exceed the lines seen. With 95 announced and 90
    // read the font is refused, while extra lines are accepted.
    if (charLines < announcedChars) {
        Log::error(TAG, "%s is cut short: %d of its %d chars", name.c_str(), charLines, announcedChars);
        return false;
    }
    // Missing kernings only tighten some pairs: the font is kept.
    if (kerningLines < announcedKernings)
        Log::warn(TAG, "%s is cut short: %d of its %d kernings", name.c_str(), kerningLines, announcedKernings);
    FileUtils* files = FileUtils::getInstance();
    for (std::size_t i = 0; i < pageNames.size(); ++i) {
        if (pageNames[i].empty()) {
            Log::error(TAG, "%s names no picture for page %zu", name.c_str(), i);
            return false;
        }
        // The font's own folder is tried first, so its picture wins over one of the same name
        // elsewhere. Paths are added in id order, which makes the index in m_pages the page id.
        std::string page = files->fullPathForFilename(folder + pageNames[i]);
        if (page.empty()) page = files->fullPathForFilename(pageNames[i]);
        if (page.empty()) {
            Log::error(TAG, "%s: no page picture %s", name.c_str(), pageNames[i].c_str());
            return false;
        }
        m_pages.push_back(page);
    }
    return true;
}

// The pointer leads into m_chars and stays good as long as the configuration lives, since the
// table is not altered after parse.
const BMFontConfiguration::Char* BMFontConfiguration::getChar(char32_t codePoint) const {
    auto it = m_chars.find(codePoint);
    return it == m_chars.end() ? nullptr : &it->second;
}

int BMFontConfiguration::getKerning(char32_t left, char32_t right) const {
    auto it = m_kernings.find(pairKey(left, right));
    return it == m_kernings.end() ? 0 : it->second;
}

} // namespace engine
