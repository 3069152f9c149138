/*
 * Builds a table of letters with their rectangles in picture pages, and turns those pages into
 * textures on demand. For a TTF font, addLetter picks a font, renders the glyph, reserves a cell
 * and writes its channels into the last page, marking the touched rows. Letters come from a fixed
 * set at creation or from prepareLetters later, which must run before getLetter can find new ones.
 * For a bitmap font the table is filled once from the configuration. getPageTexture then uploads a
 * whole page the first time and just the marked rows afterwards.
 */
#include "engine/label/FontAtlas.h"

#include "engine/base/Log.h"
#include "engine/image/Image.h"
#include "engine/label/BMFontConfiguration.h"
#include "engine/label/FontFreeType.h"
#include "engine/label/SystemFont.h"
#include "engine/label/Utf8.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

const char* TAG = "FontAtlas";
constexpr int MAX_PAGE_SIZE = 4096;
constexpr int GAP = 1;

// The upper bounds are exclusive, so NEHE yields 32 to 126 and ASCII 32 to 255. DYNAMIC yields
// nothing, as its letters arrive through prepareLetters.
std::u32string glyphSet(GlyphCollection_e collection, const std::string& custom) {
    std::u32string set;
    switch (collection) {
    case GlyphCollection_e::NEHE:
        for (char32_t c = 32; c < 127; ++c) set.push_back(c);
        break;
    case GlyphCollection_e::ASCII:
        for (char32_t c = 32; c < 256; ++c) set.push_back(c);
        break;
    case GlyphCollection_e::CUSTOM: set = Utf8::decode(custom); break;
    case GlyphCollection_e::DYNAMIC: break;
    }
    return set;
}

// One pass of a separable blur over a w×h plane.
void blurPass(std::vector<float>& plane, int w, int h, const std::vector<float>& kernel, bool horizontal) {
    // The kernel holds the centre weight and one side, mirrored through abs(k): 3 entries mean
    // radius 2 and 5 samples.
    const int radius = static_cast<int>(kernel.size()) - 1;
    // Results go to a second plane, because writing in place would feed blurred values into later
    // samples.
    std::vector<float> out(plane.size(), 0.0f);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            float sum = 0.0f;
            for (int k = -radius; k <= radius; ++k) {
                int sx = horizontal ? x + k : x, sy = horizontal ? y : y + k;
                // Samples beyond the edge count as zero coverage and the remaining weights are not
                // rescaled.
                if (sx < 0 || sy < 0 || sx >= w || sy >= h) continue;
                sum += plane[static_cast<std::size_t>(sy) * w + sx] * kernel[static_cast<std::size_t>(std::abs(k))];
            }
            out[static_cast<std::size_t>(y) * w + x] = sum;
        }
    }
    plane.swap(out);
}

} // namespace

FontAtlas* FontAtlas::createWithTTF(const TTFConfig& config, int shadowBlur) {
    FontAtlas* atlas = new FontAtlas();
    if (atlas->initWithTTF(config, shadowBlur)) {
        atlas->autorelease();
        return atlas;
    }
    delete atlas;
    return nullptr;
}

FontAtlas* FontAtlas::createWithBMFont(const std::string& fntFile, const Vec2& imageOffset) {
    FontAtlas* atlas = new FontAtlas();
    if (atlas->initWithBMFont(fntFile, imageOffset)) {
        atlas->autorelease();
        return atlas;
    }
    delete atlas;
    return nullptr;
}

FontAtlas::~FontAtlas() {
    // This also runs for an atlas whose init failed halfway, so the pointers here may still be
    // null.
    for (Page& page : m_pages) {
        safeRelease(page.image);
        safeRelease(page.texture);
    }
    safeRelease(m_font);
    safeRelease(m_fallback);
    safeRelease(m_bmFont);
}

bool FontAtlas::initWithTTF(const TTFConfig& config, int shadowBlur) {
    FontFreeType* font = FontFreeType::create(config.fontFilePath, config.fontSize, config.outlineSize);
    if (!font) return false;
    assignRetained(m_font, font);
    m_outlineSize = font->getOutlineSize();
    // The bound keeps both the kernel and the padding around each letter small; the padding is
    // added on every side of the glyph.
    m_shadowBlur = std::clamp(shadowBlur, 0, 64);
    m_fontSize = config.fontSize;
    m_lineHeight = font->getLineHeight();
    m_ascender = font->getAscender();
    // Pages hold a few rows of the largest letters.
    int cell = static_cast<int>(std::ceil(config.fontSize * 1.5f)) + 2 * (m_outlineSize + m_shadowBlur) + 2 * GAP;
    // Doubles the page until four cells fit across it or the limit is reached. Size 100 with
    // outline 2 and blur 10 gives a cell of 150 + 24 + 2 = 176; four need 704, so 512 becomes
    // 1024.
    m_pageSize = DEFAULT_PAGE_SIZE;
    while (m_pageSize < cell * 4 && m_pageSize < MAX_PAGE_SIZE) m_pageSize *= 2;
    if (m_shadowBlur > 0) {
        float sigma = std::max(0.5f, m_shadowBlur / 2.0f), total = 0.0f;
        for (int i = 0; i <= m_shadowBlur; ++i) {
            m_blurKernel.push_back(std::exp(-(i * i) / (2.0f * sigma * sigma)));
            // Side weights are applied on both sides of the centre, so they count twice in the
            // total. Dividing by it makes the full kernel sum to 1 and keeps solid areas at their
            // strength. Blur 1 has sigma 0.5 and raw weights 1 and 0.135, which become about 0.787
            // and 0.107.
            total += m_blurKernel.back() * (i == 0 ? 1.0f : 2.0f);
        }
        for (float& w : m_blurKernel) w /= total;
    }
    m_dynamic = config.glyphs == GlyphCollection_e::DYNAMIC;
    // Must come after the page size, ascender and blur kernel are set, since addLetter uses all
    // three.
    for (char32_t c : glyphSet(config.glyphs, config.customGlyphs)) addLetter(c);
    return true;
}

bool FontAtlas::initWithBMFont(const std::string& fntFile, const Vec2& imageOffset) {
    BMFontConfiguration* config = BMFontConfiguration::create(fntFile);
    if (!config) return false;
    for (const std::string& file : config->getPageFiles()) {
        Page page;
        page.file = file;
        Image* image = Image::create();
        // Leaving early is fine for pages already stored: the caller deletes the atlas and its
        // destructor releases their images.
        if (!image->initWithImageFile(file, true)) return false;
        page.image = image;
        // This reference holds the decoded picture until getPageTexture has made a texture from
        // it, or until the atlas goes.
        image->retain();
        page.width = image->getWidth();
        page.height = image->getHeight();
        m_pages.push_back(std::move(page));
    }
    assignRetained(m_bmFont, config);
    m_dynamic = false;
    m_lineHeight = static_cast<float>(config->getLineHeight());
    m_fontSize = config->getFontSize() > 0 ? static_cast<float>(config->getFontSize()) : m_lineHeight;
    for (const auto& [id, c] : config->getChars()) {
        FontLetterDefinition d;
        d.u = c.x + imageOffset.x;
        d.v = c.y + imageOffset.y;
        d.width = static_cast<float>(c.width);
        d.height = static_cast<float>(c.height);
        d.offsetX = static_cast<float>(c.xOffset);
        d.offsetY = static_cast<float>(c.yOffset);
        d.xAdvance = static_cast<float>(c.xAdvance);
        d.page = c.page;
        // A char with no area, such as a space, still has an advance for layout but nothing to
        // draw.
        d.visible = c.width > 0 && c.height > 0;
        m_letters[id] = d;
    }
    return true;
}

void FontAtlas::prepareLetters(const std::u32string& text) {
    if (!m_dynamic || !m_font) return;
    for (char32_t c : text) {
        if (c < 32 && c != '\t') continue;
        // m_missing remembers letters that could not be rendered, so a text that repeats them does
        // not search the fonts again.
        if (m_letters.count(c) || m_missing.count(c)) continue;
        addLetter(c);
    }
}

const FontLetterDefinition* FontAtlas::getLetter(char32_t codePoint) const {
    auto it = m_letters.find(codePoint);
    return it == m_letters.end() ? nullptr : &it->second;
}

float FontAtlas::getKerning(char32_t left, char32_t right) const {
    if (m_bmFont) return static_cast<float>(m_bmFont->getKerning(left, right));
    return m_font ? m_font->getKerning(left, right) : 0.0f;
}

// For TTF atlases only, as m_font must not be null. The result is borrowed, and null means neither
// font has the letter.
FontFreeType* FontAtlas::fontFor(char32_t codePoint) {
    if (m_font->hasGlyph(codePoint)) return m_font;
    if (!m_fallbackTried) {
        // Set before the attempt, so a missing or unreadable fallback is tried once per atlas and
        // not for each unknown letter.
        m_fallbackTried = true;
        const std::string& path = SystemFont::fallbackFontPath();
        // A fallback equal to the main font would only repeat the miss. It is opened at the same
        // size and outline so that its letters match.
        if (!path.empty() && path != m_font->getFontPath()) {
            if (FontFreeType* fallback = FontFreeType::create(path, m_fontSize, m_outlineSize))
                assignRetained(m_fallback, fallback);
        }
    }
    if (m_fallback && m_fallback->hasGlyph(codePoint)) return m_fallback;
    return nullptr;
}

// Packs cells left to right in rows, on the last page only. On a 512 page a 40x50 cell lands at
// (1, 1) and moves the pen to x = 42. A 480 wide cell then needs 42 + 480 + 1 = 523, so it starts
// a new row at y = 1 + 50 + 1 = 52.
bool FontAtlas::reserve(int width, int height, int& x, int& y, int& page) {
    if (width + 2 * GAP > m_pageSize || height + 2 * GAP > m_pageSize) return false;
    if (m_pages.empty() || m_penX + width + GAP > m_pageSize) {
        m_penX = GAP;
        m_penY += m_rowHeight + GAP;
        m_rowHeight = 0;
    }
    // A cell taller than its row can also end the page here, even without a row change. New pages
    // start zeroed, so the gaps between letters stay blank.
    if (m_pages.empty() || m_penY + height + GAP > m_pageSize) {
        Page p;
        p.width = p.height = m_pageSize;
        p.pixels.assign(static_cast<std::size_t>(m_pageSize) * m_pageSize * 4, 0);
        m_pages.push_back(std::move(p));
        m_penX = GAP;
        m_penY = GAP;
        m_rowHeight = 0;
    }
    x = m_penX;
    y = m_penY;
    page = static_cast<int>(m_pages.size()) - 1;
    m_penX += width + GAP;
    m_rowHeight = std::max(m_rowHeight, height);
    return true;
}

void FontAtlas::addLetter(char32_t codePoint) {
    FontFreeType* font = fontFor(codePoint);
    FontFreeType::Glyph glyph;
    if (!font || !font->renderGlyph(codePoint, glyph)) {
        m_missing.insert(codePoint);
        return;
    }
    FontLetterDefinition d;
    d.xAdvance = glyph.advance;
    const int pad = m_shadowBlur;
    const int w = glyph.width + 2 * pad, h = glyph.height + 2 * pad;
    // A glyph without ink takes no page room but keeps its advance.
    if (glyph.width <= 0 || glyph.height <= 0) {
        m_letters[codePoint] = d;
        return;
    }
    int x = 0, y = 0, page = 0;
    if (!reserve(w, h, x, y, page)) {
        Log::warn(TAG, "letter U+%04X of %s does not fit a page", static_cast<unsigned>(codePoint),
                  m_font->getFontPath().c_str());
        // Storing the letter with just its advance keeps the text spacing and stops prepareLetters
        // from trying and warning again.
        m_letters[codePoint] = d;
        return;
    }
    // Coverage planes over the padded cell.
    std::vector<float> line(static_cast<std::size_t>(w) * h, 0.0f);
    std::vector<std::uint8_t> fill(static_cast<std::size_t>(w) * h, 0);
    const std::vector<std::uint8_t>& outline = glyph.outline.empty() ? glyph.fill : glyph.outline;
    for (int r = 0; r < glyph.height; ++r) {
        for (int c = 0; c < glyph.width; ++c) {
            std::size_t src = static_cast<std::size_t>(r) * glyph.width + c;
            // Shifts the glyph by the padding on both axes. With pad 2 and a 10 wide glyph, w is
            // 14 and the first pixel goes to 2 * 14 + 2 = 30.
            std::size_t dst = static_cast<std::size_t>(r + pad) * w + (c + pad);
            fill[dst] = glyph.fill[src];
            line[dst] = outline[src];
        }
    }
    std::vector<float> shadow = line;
    // A horizontal and then a vertical pass equal a full 2D blur at far lower cost. The padding
    // equals the kernel radius, so the spread is not cut off. Without blur the shadow stays a copy
    // of the line plane.
    if (!m_blurKernel.empty()) {
        blurPass(shadow, w, h, m_blurKernel, true);
        blurPass(shadow, w, h, m_blurKernel, false);
    }
    Page& p = m_pages[static_cast<std::size_t>(page)];
    for (int r = 0; r < h; ++r) {
        std::uint8_t* row = p.pixels.data() + (static_cast<std::size_t>(y + r) * p.width + x) * 4;
        for (int c = 0; c < w; ++c) {
            std::size_t i = static_cast<std::size_t>(r) * w + c;
            row[c * 4 + 0] = static_cast<std::uint8_t>(line[i]);
            row[c * 4 + 1] = static_cast<std::uint8_t>(std::clamp(std::lround(shadow[i]), 0L, 255L));
            row[c * 4 + 2] = fill[i];
            row[c * 4 + 3] = fill[i];
        }
    }
    // The marked rows form a half-open span that grows over several letters until the next upload.
    p.dirtyTop = std::min(p.dirtyTop, y);
    p.dirtyBottom = std::max(p.dirtyBottom, y + h);
    d.u = static_cast<float>(x);
    d.v = static_cast<float>(y);
    d.width = static_cast<float>(w);
    d.height = static_cast<float>(h);
    d.offsetX = static_cast<float>(glyph.left - pad);
    // Measured downwards from the top of the line to the top of the padded cell: ascender 30,
    // glyph top 24 and pad 2 give 30 - 26 = 4.
    d.offsetY = m_ascender - static_cast<float>(glyph.top + pad);
    d.page = page;
    d.visible = true;
    m_letters[codePoint] = d;
}

Texture2D* FontAtlas::getPageTexture(std::size_t index) {
    if (index >= m_pages.size()) return nullptr;
    Page& page = m_pages[index];
    if (m_bmFont) {
        if (!page.texture && page.image) {
            Texture2D* texture = TextureCache::getInstance()->addImage(page.image, page.file);
            // The image is kept on failure, so a later call can try again.
            if (!texture) return nullptr;
            assignRetained(page.texture, texture);
            safeRelease(page.image);
            page.image = nullptr;
        }
        return page.texture;
    }
    if (!page.texture) {
        Texture2D* texture = new Texture2D();
        if (!texture->initWithData(page.pixels.data(), Image::PixelFormat_e::RGBA8888, page.width, page.height, true)) {
            texture->release();
            return nullptr;
        }
        // The page takes over the reference from new, so there is no extra retain. The upload
        // covered the whole page, and INT_MAX with 0 marks the span as empty.
        page.texture = texture;
        page.dirtyTop = INT_MAX;
        page.dirtyBottom = 0;
    } else if (page.dirtyTop < page.dirtyBottom) {
        // Full-width rows lie next to each other in memory, so one update from the first marked
        // row is enough. Rows 52 to 102 upload 50 rows.
        const std::uint8_t* rows = page.pixels.data() + static_cast<std::size_t>(page.dirtyTop) * page.width * 4;
        page.texture->updateWithData(rows, 0, page.dirtyTop, page.width, page.dirtyBottom - page.dirtyTop);
        page.dirtyTop = INT_MAX;
        page.dirtyBottom = 0;
    }
    return page.texture;
}

const std::vector<std::uint8_t>& FontAtlas::getPagePixels(std::size_t page) const {
    // A static empty vector gives an out-of-range page something lasting to refer to.
    static const std::vector<std::uint8_t> s_none;
    return page < m_pages.size() ? m_pages[page].pixels : s_none;
}

} // namespace engine
