/*
 * Turns manifest lines into bitmap fonts, each a .fnt text file with one .png page. read parses
 * and checks a line, announces both output paths and queues a job; build does the drawing when
 * that job runs. build measures the glyphs on a scratch canvas, lays them out in rows, paints them
 * on the page and writes metrics that match the layout. Measuring and painting both go through
 * setFont, because different font settings would make the advances disagree with the picture.
 */
#include "BitmapFontManifest.h"

#include "Canvas.h"
#include "Colour.h"
#include "Hash.h"
#include "LabelFont.h"
#include "Options.h"
#include "Output.h"
#include "SourceError.h"
#include "Sources.h"

#include <cmath>
#include <sstream>

namespace content {

namespace {

// The checked settings of one font. build cuts four characters off path without testing, so path
// must end in .fnt, as read makes sure.
struct FontRecipe {
    std::string path;
    std::string where;
    int size = 48;
    std::vector<uint32_t> chars;
    Colour colour;
    Colour outline;
    bool hasOutline = false;
};

// Turns text into code points, failing the line on a byte that cannot start a character or on a
// sequence cut off by the end. For the bytes C3 A9, extra is 1, the lead byte gives 3, and 3 * 64
// + 0x29 is 233.
std::vector<uint32_t> decodeUtf8(const Line& line, const std::string& text)
{
    std::vector<uint32_t> points;
    for (size_t i = 0; i < text.size();) {
        unsigned char c = static_cast<unsigned char>(text[i]);
        int extra = c < 0x80 ? 0 : (c >> 5) == 6 ? 1 : (c >> 4) == 14 ? 2 : (c >> 3) == 30 ? 3 : -1;
        if (extra < 0 || i + size_t(extra) >= text.size())
            line.fail("chars= is not valid UTF-8");
        // The mask keeps the lead byte's payload: five bits for one extra byte, four for two,
        // three for three.
        uint32_t point = extra == 0 ? c : c & (0x3f >> extra);
        for (int k = 1; k <= extra; ++k)
            point = (point << 6) | (static_cast<unsigned char>(text[i + size_t(k)]) & 0x3f);
        points.push_back(point);
        i += size_t(extra) + 1;
    }
    return points;
}

// The reverse of decodeUtf8, needed because cairo's text calls take UTF-8 strings: 233 becomes C3
// A9 again.
std::string encodeUtf8(uint32_t point)
{
    std::string out;
    if (point < 0x80) {
        out += char(point);
    } else if (point < 0x800) {
        out += char(0xc0 | (point >> 6));
        out += char(0x80 | (point & 0x3f));
    } else if (point < 0x10000) {
        out += char(0xe0 | (point >> 12));
        out += char(0x80 | ((point >> 6) & 0x3f));
        out += char(0x80 | (point & 0x3f));
    } else {
        out += char(0xf0 | (point >> 18));
        out += char(0x80 | ((point >> 12) & 0x3f));
        out += char(0x80 | ((point >> 6) & 0x3f));
        out += char(0x80 | (point & 0x3f));
    }
    return out;
}

// Hinting is off so that outlines and advances are not snapped to the pixel grid. cairo copies the
// options, so they can be destroyed straight away.
void setFont(cairo_t* cr, int size)
{
    cairo_set_font_face(cr, LabelFont::face());
    cairo_font_options_t* options = cairo_font_options_create();
    cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
    cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
    cairo_set_font_options(cr, options);
    cairo_font_options_destroy(options);
    cairo_set_font_size(cr, size);
}

void build(const FontRecipe& recipe, Output& output)
{
    if (!LabelFont::face())
        throw SourceError(recipe.where + ": no label font loaded");
    // Room around each glyph for the outline plus one spare pixel. Size 48 gives 4 + 1 = 5; size 8
    // falls back to the minimum, 2 + 1 = 3.
    const int pad = recipe.hasOutline ? std::max(2, recipe.size / 12) + 1 : 1;

    Canvas scratch(4, 4);
    setFont(scratch.context(), recipe.size);
    cairo_font_extents_t font;
    cairo_font_extents(scratch.context(), &font);
    const int cellHeight = int(std::ceil(font.ascent + font.descent)) + 2 * pad;

    struct Glyph {
        uint32_t point;
        int x, y, width, advance;
    };
    std::vector<Glyph> glyphs;
    int pageWidth = 128;
    int total = 0;
    for (uint32_t point : recipe.chars) {
        cairo_text_extents_t extents;
        cairo_text_extents(scratch.context(), encodeUtf8(point).c_str(), &extents);
        int advance = int(std::lround(extents.x_advance));
        // The cell is as wide as the advance plus padding, not the inked shape. Position is filled
        // in later, once the page width is known.
        glyphs.push_back(Glyph{point, 0, 0, advance + 2 * pad, advance});
        total += (advance + 2 * pad + 1) * (cellHeight + 1);
    }
    // Aims for a square with twice the needed area. Ten glyphs 37 wide in cells 68 high need 10 *
    // 38 * 69 = 26220, so 128 is too small and 256 is chosen.
    while (pageWidth * pageWidth < total * 2 && pageWidth < 2048)
        pageWidth *= 2;
    int x = 1, y = 1;
    for (Glyph& glyph : glyphs) {
        if (x + glyph.width + 1 > pageWidth) {
            x = 1;
            y += cellHeight + 1;
        }
        glyph.x = x;
        glyph.y = y;
        x += glyph.width + 1;
    }
    // Height doubles until the last row fits, and unlike the width it has no upper limit.
    int pageHeight = 16;
    while (pageHeight < y + cellHeight + 1)
        pageHeight *= 2;

    Canvas page(pageWidth, pageHeight);
    cairo_t* cr = page.context();
    setFont(cr, recipe.size);
    for (const Glyph& glyph : glyphs) {
        // cairo places text by its baseline, hence the ascent added to the cell's top.
        cairo_move_to(cr, glyph.x + pad, glyph.y + pad + font.ascent);
        cairo_text_path(cr, encodeUtf8(glyph.point).c_str());
        if (recipe.hasOutline) {
            page.setSource(recipe.outline);
            // Half the stroke falls outside the shape, so twice pad - 1 gives an outline of pad -
            // 1 pixels. Stroking first lets the fill cover the inner half, and the path must be
            // preserved for it.
            cairo_set_line_width(cr, 2.0 * (pad - 1));
            cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
            cairo_stroke_preserve(cr);
        }
        // The gradient spans the glyph's own cell, so glyphs in different rows are shaded alike.
        cairo_pattern_t* shade = cairo_pattern_create_linear(0, glyph.y, 0, glyph.y + cellHeight);
        Colour top = recipe.colour.lighter(0.35), bottom = recipe.colour.darker(0.1);
        cairo_pattern_add_color_stop_rgba(shade, 0, top.r, top.g, top.b, top.a);
        cairo_pattern_add_color_stop_rgba(shade, 1, bottom.r, bottom.g, bottom.b, bottom.a);
        cairo_set_source(cr, shade);
        cairo_fill(cr);
        cairo_pattern_destroy(shade);
    }

    std::string base = recipe.path.substr(0, recipe.path.size() - 4);
    // Without a slash, rfind gives npos, and adding 1 wraps to 0, so the whole name is used.
    std::string pageName = base.substr(base.rfind('/') + 1) + ".png";
    std::ostringstream fnt;
    fnt << "info face=\"" << base.substr(base.rfind('/') + 1) << "\" size=" << recipe.size
        << " bold=0 italic=0 charset=\"\" unicode=1 stretchH=100 smooth=1 aa=1 padding=0,0,0,0 spacing=1,1\n";
    fnt << "common lineHeight=" << int(std::lround(font.ascent + font.descent)) << " base=" << int(std::lround(font.ascent))
        << " scaleW=" << pageWidth << " scaleH=" << pageHeight << " pages=1 packed=0\n";
    fnt << "page id=0 file=\"" << pageName << "\"\n";
    fnt << "chars count=" << glyphs.size() << "\n";
    // The negative offsets cancel the padding drawn into each cell, and the advance leaves it out,
    // so letters keep the font's spacing.
    for (const Glyph& glyph : glyphs)
        fnt << "char id=" << glyph.point << " x=" << glyph.x << " y=" << glyph.y << " width=" << glyph.width
            << " height=" << cellHeight << " xoffset=" << -pad << " yoffset=" << -pad << " xadvance=" << glyph.advance
            << " page=0 chnl=15\n";
    output.write(recipe.path, fnt.str(), recipe.where);
    output.write(base + ".png", page.png(), recipe.where);
}

} // namespace

void BitmapFontManifest::read(const std::string& file, std::vector<Job>& jobs)
{
    for (const Line& line : SourceFile::read(file)) {
        Options options(line, 1);
        FontRecipe recipe;
        recipe.path = line.tokens[0].text;
        recipe.where = line.where();
        Output::checkPath(recipe.path, line.where());
        // The length test comes first because size() - 4 would wrap around on a shorter path. It
        // also refuses a bare ".fnt".
        if (recipe.path.size() < 5 || recipe.path.compare(recipe.path.size() - 4, 4, ".fnt") != 0)
            line.fail("a bitmap font's path ends with .fnt");
        if (!options.positional().empty())
            line.fail("unexpected '" + options.positional()[0].text + "'");
        recipe.size = options.integer("size", 48);
        if (recipe.size < 8 || recipe.size > 256)
            line.fail("size must lie between 8 and 256");
        recipe.chars = decodeUtf8(line, options.text("chars", "0123456789"));
        if (recipe.chars.empty())
            line.fail("chars= is empty");
        recipe.colour = Colour::parse(line, options.text("colour", "#ffffff"), hashName(recipe.path));
        recipe.hasOutline = options.has("outline");
        // Parsed even when no outline is given; hasOutline alone decides whether build uses it.
        recipe.outline = Colour::parse(line, options.text("outline", "#000000"), 0);
        options.finish();
        // These must stay the same two paths that build writes.
        Sources::plan(recipe.path);
        Sources::plan(recipe.path.substr(0, recipe.path.size() - 4) + ".png");
        // The recipe is captured by value because the local one is gone when the job runs.
        jobs.push_back(Job{line.where(), [recipe](Output& output) { build(recipe, output); }});
    }
}

} // namespace content
