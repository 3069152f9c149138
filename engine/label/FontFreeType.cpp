/*
 * Turns characters of a font file into 8-bit coverage bitmaps through FreeType. create runs init,
 * which finds the file, takes its bytes from a map shared between fonts, opens a face on them,
 * sets the size, reads the line metrics and sets up a stroker when an outline is wanted.
 * renderGlyph then loads a character into the face's glyph slot, strokes a copy of it, renders the
 * fill and lets blit place both in one frame. FreeType measures here in 1/64 pixel, so its values
 * are divided by 64 on the way out.
 */
#include "engine/label/FontFreeType.h"

#include "engine/base/Log.h"
#include "engine/label/FreeTypeLibrary.h"
#include "engine/storage/FileUtils.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_GLYPH_H
#include FT_STROKER_H

#include <algorithm>
#include <cmath>
#include <map>

namespace engine {

namespace {

const char* TAG = "Font";

// The bytes of each font file in use, shared by its faces.
std::shared_ptr<const std::vector<std::uint8_t>> fontData(const std::string& path) {
    // Weak pointers let a file's bytes go with the last font that holds them. The expired entry
    // stays in the map until the same path is read again and overwrites it.
    static std::map<std::string, std::weak_ptr<const std::vector<std::uint8_t>>> s_files;
    auto it = s_files.find(path);
    if (it != s_files.end()) {
        if (auto data = it->second.lock()) return data;
    }
    auto data = std::make_shared<const std::vector<std::uint8_t>>(FileUtils::getInstance()->getDataFromFile(path, ReadLimit::FONT));
    // A failed read is not stored, so the next request for this path tries the file again.
    if (data->empty()) return nullptr;
    s_files[path] = data;
    return data;
}

// Copies a FreeType bitmap into a frame of coverage bytes at (dx, dy).
void blit(const FT_Bitmap& bitmap, std::vector<std::uint8_t>& frame, int frameWidth, int dx, int dy) {
    const int rows = static_cast<int>(bitmap.rows), width = static_cast<int>(bitmap.width);
    const int pitch = bitmap.pitch;
    for (int r = 0; r < rows; ++r) {
        // Rows are written from the top. With a negative pitch the buffer starts at the bottom
        // row: for 3 rows and pitch -4, row 0 is read at offset 8 and row 2 at offset 0.
        const unsigned char* src =
            pitch >= 0 ? bitmap.buffer + r * pitch : bitmap.buffer + (rows - 1 - r) * static_cast<long>(-pitch);
        std::uint8_t* dst = frame.data() + static_cast<std::size_t>(dy + r) * frameWidth + dx;
        if (bitmap.pixel_mode == FT_PIXEL_MODE_MONO) {
            // One bit per pixel, highest bit first: column 10 is in byte 1 under mask 0x20. Set
            // bits become full coverage, to match the 8-bit frames.
            for (int c = 0; c < width; ++c) dst[c] = (src[c >> 3] & (0x80 >> (c & 7))) ? 255 : 0;
        } else {
            std::copy(src, src + width, dst);
        }
    }
}

} // namespace

FontFreeType* FontFreeType::create(const std::string& fontFile, float fontSize, int outlineSize) {
    FontFreeType* font = new FontFreeType();
    if (font->init(fontFile, fontSize, outlineSize)) {
        font->autorelease();
        return font;
    }
    delete font;
    return nullptr;
}

bool FontFreeType::init(const std::string& fontFile, float fontSize, int outlineSize) {
    FT_Library library = FreeTypeLibrary::get();
    if (!library) return false;
    // Written as a negated test so that NaN is refused along with zero and negative sizes.
    if (!(fontSize > 0.0f) || fontSize > 1024.0f) {
        Log::error(TAG, "font %s: size %g is out of range", fontFile.c_str(), static_cast<double>(fontSize));
        return false;
    }
    std::string path = FileUtils::getInstance()->fullPathForFilename(fontFile);
    if (path.empty()) {
        Log::error(TAG, "no font file %s", fontFile.c_str());
        return false;
    }
    // FreeType does not copy the bytes of a memory face, so the font must hold them for as long as
    // m_face is open.
    m_data = fontData(path);
    if (!m_data) {
        Log::error(TAG, "cannot read the font file %s", path.c_str());
        return false;
    }
    FT_Face face = nullptr;
    if (FT_New_Memory_Face(library, m_data->data(), static_cast<FT_Long>(m_data->size()), 0, &face) != 0) {
        Log::error(TAG, "%s is not a font FreeType can read", path.c_str());
        return false;
    }
    m_face = face;
    FT_Select_Charmap(face, FT_ENCODING_UNICODE);
    // At 72 dpi a point equals a pixel, so the size passes as pixels in 1/64 units: 24 becomes
    // 1536.
    if (FT_Set_Char_Size(face, 0, static_cast<FT_F26Dot6>(std::lround(fontSize * 64.0f)), 72, 72) != 0) {
        Log::error(TAG, "font %s cannot be set to size %g", path.c_str(), static_cast<double>(fontSize));
        return false;
    }
    m_path = path;
    m_fontSize = fontSize;
    m_outlineSize = std::max(0, outlineSize);
    m_ascender = std::round(static_cast<float>(face->size->metrics.ascender) / 64.0f);
    m_descender = std::round(static_cast<float>(face->size->metrics.descender) / 64.0f);
    m_lineHeight = std::round(static_cast<float>(face->size->metrics.height) / 64.0f);
    // The descender is normally negative, below the baseline, so subtracting it adds its depth: 19
    // and -5 give 24.
    if (m_lineHeight <= 0.0f) m_lineHeight = m_ascender - m_descender;
    m_hasKerning = FT_HAS_KERNING(face);
    if (m_outlineSize > 0) {
        FT_Stroker stroker = nullptr;
        if (FT_Stroker_New(library, &stroker) != 0) {
            Log::error(TAG, "font %s: no stroker for the outline", path.c_str());
            return false;
        }
        m_stroker = stroker;
        // The radius is in 1/64 pixel too: an outline of 2 passes 128 and grows the shape by 2
        // pixels on each side.
        FT_Stroker_Set(stroker, static_cast<FT_Fixed>(m_outlineSize * 64), FT_STROKER_LINECAP_ROUND,
                       FT_STROKER_LINEJOIN_ROUND, 0);
    }
    return true;
}

// Also runs for a font whose init failed halfway, hence the null checks. m_data is destroyed after
// this body, so the face closes while its bytes still exist.
FontFreeType::~FontFreeType() {
    if (m_stroker) FT_Stroker_Done(m_stroker);
    if (m_face) FT_Done_Face(m_face);
}

bool FontFreeType::hasGlyph(char32_t codePoint) const {
    return m_face && FT_Get_Char_Index(m_face, static_cast<FT_ULong>(codePoint)) != 0;
}

float FontFreeType::getKerning(char32_t left, char32_t right) const {
    if (!m_hasKerning) return 0.0f;
    FT_UInt a = FT_Get_Char_Index(m_face, static_cast<FT_ULong>(left));
    FT_UInt b = FT_Get_Char_Index(m_face, static_cast<FT_ULong>(right));
    if (!a || !b) return 0.0f;
    FT_Vector delta{};
    // FT_KERNING_DEFAULT gives scaled, grid-fitted distances in 1/64 pixel; a delta of -64 moves
    // the second letter one pixel left.
    if (FT_Get_Kerning(m_face, a, b, FT_KERNING_DEFAULT, &delta) != 0) return 0.0f;
    return static_cast<float>(delta.x) / 64.0f;
}

bool FontFreeType::renderGlyph(char32_t codePoint, Glyph& out) const {
    out = Glyph();
    if (!m_face) return false;
    FT_UInt index = FT_Get_Char_Index(m_face, static_cast<FT_ULong>(codePoint));
    if (index == 0) return false;
    // Embedded bitmaps are skipped because the stroker needs an outline shape.
    if (FT_Load_Glyph(m_face, index, FT_LOAD_DEFAULT | FT_LOAD_NO_BITMAP) != 0) return false;
    FT_GlyphSlot slot = m_face->glyph;
    out.advance = static_cast<float>(slot->advance.x) / 64.0f;

    // The outline: the outer border of the stroked shape, which covers the fill too.
    FT_Glyph stroked = nullptr;
    // The copy must be taken before FT_Render_Glyph below, which turns the slot's outline into a
    // bitmap.
    if (m_stroker && slot->format == FT_GLYPH_FORMAT_OUTLINE && FT_Get_Glyph(slot, &stroked) == 0) {
        // Both calls replace the glyph they are given. If either fails, the letter goes on with
        // its fill alone and an empty outline.
        if (FT_Glyph_StrokeBorder(&stroked, m_stroker, 0, 1) != 0 ||
            FT_Glyph_To_Bitmap(&stroked, FT_RENDER_MODE_NORMAL, nullptr, 1) != 0) {
            FT_Done_Glyph(stroked);
            stroked = nullptr;
        }
    }
    if (FT_Render_Glyph(slot, FT_RENDER_MODE_NORMAL) != 0) {
        if (stroked) FT_Done_Glyph(stroked);
        return false;
    }
    const FT_Bitmap& fill = slot->bitmap;
    int fillLeft = slot->bitmap_left, fillTop = slot->bitmap_top;
    int fillW = static_cast<int>(fill.width), fillH = static_cast<int>(fill.rows);

    if (stroked) {
        FT_BitmapGlyph line = reinterpret_cast<FT_BitmapGlyph>(stroked);
        int lineW = static_cast<int>(line->bitmap.width), lineH = static_cast<int>(line->bitmap.rows);
        // The frame is the union of both bitmaps. A fill at left 1, top 10, sized 8x10, and a line
        // at left -1, top 12, sized 12x14, give a 12x14 frame at (-1, 12), with the fill copied in
        // at (2, 2).
        int left = std::min(fillLeft, line->left), top = std::max(fillTop, line->top);
        int right = std::max(fillLeft + fillW, line->left + lineW);
        int bottom = std::min(fillTop - fillH, line->top - lineH);
        out.left = left;
        out.top = top;
        out.width = right - left;
        out.height = top - bottom;
        std::size_t n = static_cast<std::size_t>(out.width) * static_cast<std::size_t>(std::max(0, out.height));
        out.fill.assign(n, 0);
        out.outline.assign(n, 0);
        if (fillW > 0 && fillH > 0) blit(fill, out.fill, out.width, fillLeft - left, top - fillTop);
        if (lineW > 0 && lineH > 0) blit(line->bitmap, out.outline, out.width, line->left - left, top - line->top);
        FT_Done_Glyph(stroked);
    } else {
        out.left = fillLeft;
        out.top = fillTop;
        out.width = fillW;
        out.height = fillH;
        // A space ends up with an empty bitmap and still succeeds, since its advance is needed.
        out.fill.assign(static_cast<std::size_t>(fillW) * fillH, 0);
        if (fillW > 0 && fillH > 0) blit(fill, out.fill, fillW, 0, 0);
    }
    return true;
}

} // namespace engine
