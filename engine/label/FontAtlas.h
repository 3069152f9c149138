#pragma once

#include "engine/base/Ref.h"
#include "engine/base/Vec2.h"
#include "engine/label/FontLetterDefinition.h"
#include "engine/label/TTFConfig.h"

#include <climits>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace engine {

class BMFontConfiguration;
class FontFreeType;
class Image;
class Texture2D;

// The letters of one font at one size (and outline and shadow blur), packed into texture pages.
//
// TTF atlases draw their letters with FreeType into RGBA pages on the CPU: red is the outline
// coverage (the fill when there is no outline), green the shadow coverage (red, blurred by the shadow
// blur), blue and alpha the fill. Letters the font lacks come from the CJK fallback font when it
// has them. Pages go to GL when a label first draws them, so layout needs no GL context.
//
// Bitmap-font atlases take their letters from a .fnt file; the page pictures are decoded when the
// atlas is made and become textures of the TextureCache (premultiplied) when first drawn.
class FontAtlas : public Ref {
public:
    static constexpr int DEFAULT_PAGE_SIZE = 512;

    static FontAtlas* createWithTTF(const TTFConfig& config, int shadowBlur = 0);
    // imageOffset moves every letter's rectangle in its page (a font packed into a larger sheet).
    static FontAtlas* createWithBMFont(const std::string& fntFile, const Vec2& imageOffset = Vec2::ZERO);
    ~FontAtlas() override;

    bool isBitmapFont() const { return m_bmFont != nullptr; }
    // Adds the letters of text that are not in the atlas yet (TTF atlases with dynamic glyphs).
    void prepareLetters(const std::u32string& text);
    // Null for a letter the font cannot show.
    const FontLetterDefinition* getLetter(char32_t codePoint) const;
    float getKerning(char32_t left, char32_t right) const;
    float getLineHeight() const { return m_lineHeight; }
    // The size the letters were made at (a bitmap font's own size, or its line height).
    float getFontSize() const { return m_fontSize; }
    int getOutlineSize() const { return m_outlineSize; }
    int getShadowBlur() const { return m_shadowBlur; }

    std::size_t getPageCount() const { return m_pages.size(); }
    int getPageWidth(std::size_t page) const { return page < m_pages.size() ? m_pages[page].width : 0; }
    int getPageHeight(std::size_t page) const { return page < m_pages.size() ? m_pages[page].height : 0; }
    // The page's texture, made or brought up to date first. Render thread with a GL context.
    Texture2D* getPageTexture(std::size_t page);
    // A TTF page's pixels (RGBA rows from the top), empty for bitmap fonts.
    const std::vector<std::uint8_t>& getPagePixels(std::size_t page) const;
    std::size_t getLetterCount() const { return m_letters.size(); }

private:
    struct Page {
        int width = 0;
        int height = 0;
        std::vector<std::uint8_t> pixels;
        Image* image = nullptr;
        Texture2D* texture = nullptr;
        std::string file;
        int dirtyTop = INT_MAX;
        int dirtyBottom = 0;
    };

    FontAtlas() = default;
    bool initWithTTF(const TTFConfig& config, int shadowBlur);
    bool initWithBMFont(const std::string& fntFile, const Vec2& imageOffset);
    void addLetter(char32_t codePoint);
    bool reserve(int width, int height, int& x, int& y, int& page);
    FontFreeType* fontFor(char32_t codePoint);

    FontFreeType* m_font = nullptr;
    FontFreeType* m_fallback = nullptr;
    bool m_fallbackTried = false;
    BMFontConfiguration* m_bmFont = nullptr;
    bool m_dynamic = true;
    std::unordered_map<char32_t, FontLetterDefinition> m_letters;
    std::unordered_set<char32_t> m_missing;
    std::vector<Page> m_pages;
    int m_pageSize = DEFAULT_PAGE_SIZE;
    int m_penX = 0;
    int m_penY = 0;
    int m_rowHeight = 0;
    float m_lineHeight = 0.0f;
    float m_ascender = 0.0f;
    float m_fontSize = 0.0f;
    int m_outlineSize = 0;
    int m_shadowBlur = 0;
    std::vector<float> m_blurKernel;
};

} // namespace engine
