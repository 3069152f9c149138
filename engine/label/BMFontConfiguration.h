#pragma once

#include "engine/base/Ref.h"

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {

// A bitmap font in the text ".fnt" format: lines of "tag key=value ..." (info, common, page, char,
// kerning). Page pictures are named relative to the .fnt file's folder.
class BMFontConfiguration : public Ref {
public:
    struct Char {
        int x = 0, y = 0, width = 0, height = 0;
        int xOffset = 0, yOffset = 0, xAdvance = 0;
        int page = 0;
    };

    // Null with one log line naming the file when it is missing, damaged, binary, or names a page
    // picture that does not exist.
    static BMFontConfiguration* create(const std::string& fntFile);
    // The same from the text of a file; folder is where its pages are looked for.
    static BMFontConfiguration* createWithText(const std::string& text, const std::string& folder,
                                               const std::string& name);

    int getLineHeight() const { return m_lineHeight; }
    int getBase() const { return m_base; }
    // The size the font was made at (info size), 0 when not given.
    int getFontSize() const { return m_fontSize; }
    // Full paths of the page pictures, by page id.
    const std::vector<std::string>& getPageFiles() const { return m_pages; }
    const Char* getChar(char32_t codePoint) const;
    const std::unordered_map<char32_t, Char>& getChars() const { return m_chars; }
    int getKerning(char32_t left, char32_t right) const;
    const std::string& getName() const { return m_name; }

private:
    BMFontConfiguration() = default;
    bool parse(const std::string& text, const std::string& folder, const std::string& name);

    std::string m_name;
    int m_lineHeight = 0;
    int m_base = 0;
    int m_fontSize = 0;
    std::vector<std::string> m_pages;
    std::unordered_map<char32_t, Char> m_chars;
    std::unordered_map<std::uint64_t, int> m_kernings;
};

} // namespace engine
