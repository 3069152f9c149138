/*
 * Breaks a text into lines, measures them and turns the visible letters into positions inside a
 * content rectangle. layout splits the text at newlines and gives each paragraph its own
 * LineBuilder, which takes words, single characters and spaces in reading order and appends to one
 * shared list of lines. Letters keep pen positions relative to their own line until all widths are
 * known, because the content size and the alignment depend on the widest line and the line count.
 * A second pass then computes the final x and y.
 */
#include "engine/label/LabelLayout.h"

#include "engine/label/FontAtlas.h"
#include "engine/label/FontLetterDefinition.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// penX counts from the left end of the line and includes kerning, but not the alignment, the
// margin or the glyph's own offsetX.
struct Placed {
    char32_t codePoint;
    const FontLetterDefinition* definition;
    float penX;
};

struct Line {
    std::vector<Placed> letters;
    float width = 0.0f;
};

// Fills lines greedily from the units of one paragraph.
class LineBuilder {
public:
    LineBuilder(const FontAtlas& atlas, const LabelLayout::Options& options, std::vector<Line>& lines)
        : m_atlas(atlas), m_options(options), m_lines(lines) {
        // Opening a line here gives an empty paragraph its own line, so blank lines in the text
        // keep their height.
        m_lines.emplace_back();
    }

    // Spaces wait here until the next unit shows whether they are needed. Those before a wrap are
    // dropped, and those at the end of a paragraph are never placed.
    void addSpace(char32_t c) {
        if (const FontLetterDefinition* d = m_atlas.getLetter(c)) m_pendingSpaces.push_back({c, d, 0.0f});
    }

    // Measures the whole unit before placing any of it, so a unit is split only when it is wider
    // than a full line. Letters the atlas lacks are removed first and take no room.
    void addUnit(const std::u32string& unit) {
        std::vector<const FontLetterDefinition*> defs;
        std::u32string kept;
        for (char32_t c : unit) {
            if (const FontLetterDefinition* d = m_atlas.getLetter(c)) {
                defs.push_back(d);
                kept.push_back(c);
            }
        }
        if (kept.empty()) return;
        const float max = m_options.maxLineWidth;
        // Kerning depends on the letter before, which is the last waiting space if there is one
        // and otherwise the last letter placed.
        float unitWidth = measure(kept, defs, m_pendingSpaces.empty() ? m_previous : m_pendingSpaces.back().codePoint);
        float spaces = 0.0f;
        for (const Placed& s : m_pendingSpaces) spaces += s.definition->xAdvance + m_options.additionalKerning;
        Line& line = m_lines.back();
        // With max 100, a pen at 80, spaces of 5 and a unit of 20, the sum is 105 and the line
        // breaks. An empty line is not broken, as that would only leave a blank line above.
        if (max > 0.0f && !line.letters.empty() && m_pen + spaces + unitWidth > max) {
            breakLine();
        } else {
            for (const Placed& s : m_pendingSpaces) place(s.codePoint, s.definition);
        }
        m_pendingSpaces.clear();
        // Asks m_lines for the last line again because breakLine may have reallocated the vector
        // and left the reference above dangling.
        bool tooWide = max > 0.0f && m_lines.back().letters.empty() && unitWidth > max;
        for (std::size_t i = 0; i < kept.size(); ++i) {
            // The first letter of a line is placed even if it alone exceeds max, so each line
            // takes at least one letter.
            if (tooWide && !m_lines.back().letters.empty() &&
                m_pen + kerning(kept[i]) + defs[i]->xAdvance > max)
                breakLine();
            place(kept[i], defs[i]);
        }
    }

private:
    float kerning(char32_t c) const {
        return m_previous ? m_atlas.getKerning(m_previous, c) : 0.0f;
    }

    float measure(const std::u32string& unit, const std::vector<const FontLetterDefinition*>& defs, char32_t before) const {
        float w = 0.0f;
        char32_t previous = before;
        for (std::size_t i = 0; i < unit.size(); ++i) {
            if (previous) w += m_atlas.getKerning(previous, unit[i]);
            w += defs[i]->xAdvance + m_options.additionalKerning;
            previous = unit[i];
        }
        return w;
    }

    void place(char32_t c, const FontLetterDefinition* d) {
        Line& line = m_lines.back();
        m_pen += kerning(c);
        line.letters.push_back({c, d, m_pen});
        m_pen += d->xAdvance + m_options.additionalKerning;
        // The pen moves on for spaces too, but the width stops after the last other letter, so
        // spaces at a line's end do not shift centred or right-aligned text.
        if (!LabelLayout::isBreakingSpace(c)) line.width = m_pen;
        m_previous = c;
    }

    void breakLine() {
        m_lines.emplace_back();
        m_pen = 0.0f;
        // Zero means no letter before, so no kerning is applied across a line break.
        m_previous = 0;
    }

    const FontAtlas& m_atlas;
    const LabelLayout::Options& m_options;
    std::vector<Line>& m_lines;
    std::vector<Placed> m_pendingSpaces;
    float m_pen = 0.0f;
    char32_t m_previous = 0;
};

// The share of the free room that goes before the text: none, half or all of it.
float factor(TextHAlignment_e a) {
    return a == TextHAlignment_e::LEFT ? 0.0f : a == TextHAlignment_e::CENTER ? 0.5f : 1.0f;
}

float factor(TextVAlignment_e a) {
    return a == TextVAlignment_e::TOP ? 0.0f : a == TextVAlignment_e::CENTER ? 0.5f : 1.0f;
}

} // namespace

bool LabelLayout::isCJK(char32_t c) {
    return (c >= 0x1100 && c <= 0x11FF) ||   // Hangul Jamo
           (c >= 0x2E80 && c <= 0x2FDF) ||   // CJK radicals
           (c >= 0x3000 && c <= 0x303F) ||   // CJK symbols and punctuation
           (c >= 0x3040 && c <= 0x30FF) ||   // kana
           (c >= 0x3100 && c <= 0x31FF) ||   // bopomofo, Hangul compatibility Jamo, kana extensions
           (c >= 0x3200 && c <= 0x4DBF) ||   // enclosed CJK, compatibility, extension A
           (c >= 0x4E00 && c <= 0x9FFF) ||   // unified ideographs
           (c >= 0xA960 && c <= 0xA97F) ||   // Hangul Jamo extended A
           (c >= 0xAC00 && c <= 0xD7FF) ||   // Hangul syllables and Jamo extended B
           (c >= 0xF900 && c <= 0xFAFF) ||   // compatibility ideographs
           (c >= 0xFE30 && c <= 0xFE4F) ||   // compatibility forms
           (c >= 0xFF00 && c <= 0xFFEF) ||   // full-width forms
           (c >= 0x20000 && c <= 0x3FFFF);   // supplementary ideographs
}

// A no-break space (U+00A0) is not listed, so it stays inside its word and no wrap happens there.
bool LabelLayout::isBreakingSpace(char32_t c) { return c == ' ' || c == '\t' || c == 0x3000; }

void LabelLayout::layout(const std::u32string& text, const FontAtlas& atlas, const Options& options, Result& out) {
    out.letters.clear();
    out.lineWidths.clear();
    out.lineHeight = options.lineHeight > 0.0f ? options.lineHeight : atlas.getLineHeight();

    std::vector<Line> lines;
    if (!text.empty()) {
        std::size_t start = 0;
        // The comparison includes text.size() so that a final newline yields one more, empty line:
        // "a\n" gives two lines.
        while (start <= text.size()) {
            std::size_t end = text.find(U'\n', start);
            if (end == std::u32string::npos) end = text.size();
            LineBuilder builder(atlas, options, lines);
            std::u32string word;
            for (std::size_t i = start; i < end; ++i) {
                char32_t c = text[i];
                // Dropping the carriage return makes "\r\n" count as a single line break.
                if (c == '\r') continue;
                // Must be tested before isCJK, which also accepts U+3000 and would make that space
                // an ordinary unit.
                if (isBreakingSpace(c)) {
                    if (!word.empty()) builder.addUnit(word);
                    word.clear();
                    builder.addSpace(c);
                } else if (options.breakWithoutSpace || isCJK(c)) {
                    if (!word.empty()) builder.addUnit(word);
                    word.clear();
                    builder.addUnit(std::u32string(1, c));
                } else {
                    word.push_back(c);
                }
            }
            if (!word.empty()) builder.addUnit(word);
            start = end + 1;
        }
    }

    float widest = 0.0f;
    for (const Line& line : lines) {
        out.lineWidths.push_back(line.width);
        widest = std::max(widest, line.width);
    }
    const float margin = options.margin;
    const float textHeight = static_cast<float>(lines.size()) * out.lineHeight;
    // A given box fixes the size even for empty text; otherwise the margin is added on both sides
    // of the widest line.
    out.contentSize.width = options.boxWidth > 0.0f ? options.boxWidth : (lines.empty() ? 0.0f : widest + 2 * margin);
    out.contentSize.height =
        options.boxHeight > 0.0f ? options.boxHeight : (lines.empty() ? 0.0f : textHeight + 2 * margin);
    const float innerWidth = out.contentSize.width - 2 * margin;
    const float innerHeight = out.contentSize.height - 2 * margin;
    // With a height of 100, a margin of 2 and 40 of text, centring gives 2 + (96 - 40) * 0.5 = 30.
    // Text taller than the box makes the free room negative, so centred text overflows equally
    // above and below.
    const float blockTop = margin + (innerHeight - textHeight) * factor(options.vAlignment);

    for (std::size_t l = 0; l < lines.size(); ++l) {
        const Line& line = lines[l];
        float left = margin + (innerWidth - line.width) * factor(options.hAlignment);
        float lineTop = blockTop + static_cast<float>(l) * out.lineHeight;
        for (const Placed& p : line.letters) {
            // Invisible letters have already moved the pen, so they leave their gap without
            // producing a Letter.
            if (!p.definition->visible) continue;
            Letter letter;
            letter.codePoint = p.codePoint;
            letter.definition = p.definition;
            letter.x = std::round(left + p.penX + p.definition->offsetX);
            float top = std::round(lineTop + p.definition->offsetY);
            // Turns the top edge, measured downwards, into a bottom edge measured upwards: height
            // 50, top 10 and a glyph 12 high give y = 28.
            letter.y = out.contentSize.height - top - p.definition->height;
            letter.line = static_cast<int>(l);
            out.letters.push_back(letter);
        }
    }
}

} // namespace engine
