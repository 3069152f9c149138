/*
 * Draws shaded shapes and fitted text onto one transparent Cairo image and encodes the result as
 * PNG. The constructor makes the surface and a context on it, both owned by the canvas until the
 * destructor, and the drawing calls share that context. Later drawing lands over earlier drawing,
 * so a background has to come before its text. Shapes and text bracket their changes with save and
 * restore, while setSource leaves its colour set.
 */
#include "Canvas.h"

#include "LabelFont.h"
#include "PngEncoder.h"

#include <algorithm>
#include <cctype>
#include <cmath>

namespace content {

Canvas::Canvas(int width, int height)
    : m_width(width), m_height(height), m_surface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height)),
      m_cr(cairo_create(m_surface))
{
    cairo_set_antialias(m_cr, CAIRO_ANTIALIAS_GRAY);
}

Canvas::~Canvas()
{
    cairo_destroy(m_cr);
    cairo_surface_destroy(m_surface);
}

void Canvas::setSource(const Colour& colour)
{
    cairo_set_source_rgba(m_cr, colour.r, colour.g, colour.b, colour.a);
}

void Canvas::body(Shape_e shape, double x, double y, double w, double h, const Colour& fill, bool shine, double outline)
{
    // A negative outline picks the width from the shorter side, but at least 1.5: a 140 by 56 box
    // gets 56 / 28 = 2. Zero means no outline.
    double line = outline >= 0 ? outline : std::max(1.5, std::min(w, h) / 28.0);
    // The outermost pixels stay clear: the shape lies whole inside its box.
    double inset = line / 2 + 1.5;
    double bx = x + inset, by = y + inset, bw = std::max(1.0, w - 2 * inset), bh = std::max(1.0, h - 2 * inset);

    cairo_save(m_cr);
    cairo_new_path(m_cr);
    Shape::appendPath(m_cr, shape, bx, by, bw, bh);
    cairo_pattern_t* shade = cairo_pattern_create_linear(0, by, 0, by + bh);
    Colour top = fill.lighter(0.28), bottom = fill.darker(0.14);
    cairo_pattern_add_color_stop_rgba(shade, 0, top.r, top.g, top.b, top.a);
    cairo_pattern_add_color_stop_rgba(shade, 0.55, fill.r, fill.g, fill.b, fill.a);
    cairo_pattern_add_color_stop_rgba(shade, 1, bottom.r, bottom.g, bottom.b, bottom.a);
    cairo_set_source(m_cr, shade);
    cairo_fill_preserve(m_cr);
    cairo_pattern_destroy(shade);

    if (shine) {
        cairo_save(m_cr);
        // The clip holds the highlight inside the shape. Cairo's save and restore do not cover the
        // path, so the shape is appended again afterwards for the outline stroke.
        cairo_clip_preserve(m_cr);
        cairo_new_path(m_cr);
        Shape::appendPath(m_cr, Shape_e::ELLIPSE, bx + bw * 0.12, by + bh * 0.06, bw * 0.76, bh * 0.42);
        cairo_set_source_rgba(m_cr, 1, 1, 1, 0.28 * fill.a);
        cairo_fill(m_cr);
        cairo_restore(m_cr);
        cairo_new_path(m_cr);
        Shape::appendPath(m_cr, shape, bx, by, bw, bh);
    }

    if (line > 0) {
        setSource(fill.darker(0.45));
        cairo_set_line_width(m_cr, line);
        cairo_set_line_join(m_cr, CAIRO_LINE_JOIN_ROUND);
        cairo_stroke(m_cr);
    }
    cairo_new_path(m_cr);
    cairo_restore(m_cr);
}

void Canvas::label(const std::string& text, double cx, double cy, double maxW, double maxH, const Colour& under)
{
    // The flag only turns on: "Lv2" sets it through L and v, "A1" does not, and no later label
    // clears it.
    for (size_t i = 1; i < text.size() && !m_words; ++i)
        m_words = std::isalpha(static_cast<unsigned char>(text[i - 1])) && std::isalpha(static_cast<unsigned char>(text[i]));
    caption(text, cx, cy, maxW, maxH, under);
}

void Canvas::caption(const std::string& text, double cx, double cy, double maxW, double maxH, const Colour& under)
{
    cairo_font_face_t* face = LabelFont::face();
    if (text.empty() || !face || maxW < 4 || maxH < 4)
        return;
    cairo_save(m_cr);
    cairo_set_font_face(m_cr, face);
    cairo_font_options_t* options = cairo_font_options_create();
    cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
    cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
    cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
    cairo_set_font_options(m_cr, options);
    cairo_font_options_destroy(options);

    // Text is measured at the height limit, capped at 96, then shrunk by the width ratio: 200 wide
    // at size 40 in a limit of 100 gives size 20. The floor of 4 wins over the width, so very long
    // text can pass maxW.
    double size = std::min(maxH, 96.0);
    cairo_set_font_size(m_cr, size);
    cairo_text_extents_t extents;
    cairo_text_extents(m_cr, text.c_str(), &extents);
    if (extents.width > maxW) {
        size = std::max(4.0, size * maxW / extents.width);
        cairo_set_font_size(m_cr, size);
        cairo_text_extents(m_cr, text.c_str(), &extents);
    }
    // Bearings give the offset from the text origin to the ink, so subtracting them centres the
    // visible glyphs and not the origin.
    double tx = cx - extents.width / 2 - extents.x_bearing;
    double ty = cy - extents.height / 2 - extents.y_bearing;

    bool darkText = under.luminance() > 0.62;
    Colour ink = darkText ? Colour{0.16, 0.12, 0.2, 1} : Colour{1, 1, 1, 1};
    Colour rim = darkText ? Colour{1, 1, 1, 0.85} : Colour{0.16, 0.12, 0.2, 0.85};
    cairo_move_to(m_cr, tx, ty);
    cairo_text_path(m_cr, text.c_str());
    // The rim is stroked first so that the fill covers its inner half and the letters keep their
    // full weight.
    setSource(rim);
    cairo_set_line_width(m_cr, std::max(1.0, size / 9));
    cairo_set_line_join(m_cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke_preserve(m_cr);
    setSource(ink);
    cairo_fill(m_cr);
    cairo_restore(m_cr);
}

std::string Canvas::png() const
{
    return PngEncoder::encode(m_surface);
}

} // namespace content
