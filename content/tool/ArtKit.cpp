/*
 * Derives an item's colours from its family and number, and supplies the cairo shapes and small
 * motifs that the item drawings are built from. An ArtFrame maps a box of the canvas to 100 × 100
 * units for as long as it lives, and drawing happens inside it. The path functions only append to
 * the context's current path; fillShaded, fillFlat and strokeLine paint that path and leave it
 * empty, so a shape needing two of them is laid twice. The context is the shared state: source
 * colour and line width stay as the last helper left them.
 */
#include "ArtKit.h"

#include "Hash.h"

#include <algorithm>
#include <cmath>

namespace content {

// The same family and index give the same seed and colours on each call. The part is stored but
// feeds neither, so the separately drawn parts of one item match.
ArtItem ArtItem::make(const std::string& family, int index, const std::string& part)
{
    ArtItem item;
    item.index = index;
    item.family = family;
    item.part = part;
    // The "#" keeps the family and the number apart: "a1" with 2 and "a" with 12 hash different
    // strings.
    item.seed = hashName(family + "#" + std::to_string(index));
    // Golden-angle steps: neighbouring numbers get far-apart hues, and no two numbers of a
    // category share one.
    double start = double(hashName(family) % 360u);
    // With start 100 and index 3 this is 100 + 412.524 = 512.524, which wraps to 152.524.
    item.hue = std::fmod(start + 137.508 * index, 360.0);
    item.main = Colour::fromHsv(item.hue, 0.58, 0.95);
    item.light = item.main.lighter(0.55);
    item.dark = item.main.darker(0.35);
    item.second = Colour::fromHsv(item.hue + 150, 0.45, 0.98);
    // Indices divisible by three get a pale silver accent, the others gold.
    item.accent = index % 3 == 0 ? Colour{0.86, 0.88, 0.95, 1} : Colour{1.0, 0.83, 0.3, 1};
    return item;
}

namespace art {

// Line widths are scaled too: in a box 200 wide and high, a width of 2 comes out as 4. A box that
// isn't square stretches circles into ellipses. Neither side may be zero, because cairo rejects a
// scale of 0 and the context then stays in an error state.
ArtFrame::ArtFrame(Canvas& canvas, double x, double y, double w, double h) : m_cr(canvas.context())
{
    cairo_save(m_cr);
    cairo_translate(m_cr, x, y);
    cairo_scale(m_cr, w / 100.0, h / 100.0);
    cairo_set_line_join(m_cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_cap(m_cr, CAIRO_LINE_CAP_ROUND);
    // cairo_save doesn't cover the path, so points left by earlier drawing would otherwise join
    // the first shape.
    cairo_new_path(m_cr);
}

ArtFrame::~ArtFrame()
{
    cairo_new_path(m_cr);
    cairo_restore(m_cr);
}

void setColour(cairo_t* cr, const Colour& c)
{
    cairo_set_source_rgba(cr, c.r, c.g, c.b, c.a);
}

// Paints the current path with a gradient from light at its top to dark at its bottom, then
// outlines it if line is above 0. A path from y = 20 to 60 shows the plain colour at 20 + 0.55 ×
// 40 = 42.
void fillShaded(cairo_t* cr, const Colour& colour, double line)
{
    double x1, y1, x2, y2;
    cairo_path_extents(cr, &x1, &y1, &x2, &y2);
    // The end lies at least one unit below the start, so a flat path still gets a gradient with a
    // length.
    cairo_pattern_t* shade = cairo_pattern_create_linear(0, y1, 0, std::max(y2, y1 + 1));
    Colour top = colour.lighter(0.3), bottom = colour.darker(0.16);
    cairo_pattern_add_color_stop_rgba(shade, 0, top.r, top.g, top.b, top.a);
    cairo_pattern_add_color_stop_rgba(shade, 0.55, colour.r, colour.g, colour.b, colour.a);
    cairo_pattern_add_color_stop_rgba(shade, 1, bottom.r, bottom.g, bottom.b, bottom.a);
    cairo_set_source(cr, shade);
    cairo_fill_preserve(cr);
    // cairo_set_source holds its own reference, so ours can go before the stroke replaces the
    // source.
    cairo_pattern_destroy(shade);
    if (line > 0) {
        setColour(cr, colour.darker(0.5));
        cairo_set_line_width(cr, line);
        cairo_stroke(cr);
    }
    // cairo_fill_preserve kept the path for the outline; with no outline it must be dropped here
    // or it would join the next shape.
    cairo_new_path(cr);
}

void fillFlat(cairo_t* cr, const Colour& colour)
{
    setColour(cr, colour);
    cairo_fill(cr);
}

void strokeLine(cairo_t* cr, const Colour& colour, double width)
{
    setColour(cr, colour);
    cairo_set_line_width(cr, width);
    cairo_stroke(cr);
}

// Adds a scaled unit circle. Points are transformed as they are added, so restoring the matrix
// keeps the ellipse while later strokes keep an even width.
void ellipsePath(cairo_t* cr, double cx, double cy, double rx, double ry)
{
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    // The minimum of 0.01 keeps a zero radius from making a scale that cairo rejects.
    cairo_scale(cr, std::max(rx, 0.01), std::max(ry, 0.01));
    // Without a new sub-path, cairo_arc would draw a line from the current point to the start of
    // the circle.
    cairo_new_sub_path(cr);
    cairo_arc(cr, 0, 0, 1, 0, 2 * kPi);
    cairo_close_path(cr);
    cairo_restore(cr);
}

void roundRectPath(cairo_t* cr, double x, double y, double w, double h, double r)
{
    // The corners can't overlap: a 20 × 6 box with r = 8 gets 3, which makes its ends half
    // circles.
    r = std::min(r, std::min(w, h) / 2);
    cairo_new_sub_path(cr);
    // Only the corners are drawn; cairo_arc joins each to the previous one with a straight side.
    cairo_arc(cr, x + w - r, y + r, r, -kPi / 2, 0);
    cairo_arc(cr, x + w - r, y + h - r, r, 0, kPi / 2);
    cairo_arc(cr, x + r, y + h - r, r, kPi / 2, kPi);
    cairo_arc(cr, x + r, y + r, r, kPi, 3 * kPi / 2);
    cairo_close_path(cr);
}

// Corners alternate between r and r × inner, clockwise from the top, and turn is added in radians.
// Five points give ten corners, 36° apart.
void starPath(cairo_t* cr, double cx, double cy, double r, int points, double inner, double turn)
{
    for (int i = 0; i < points * 2; ++i) {
        double angle = kPi * i / points + turn;
        double radius = i % 2 ? r * inner : r;
        double px = cx + radius * std::sin(angle), py = cy - radius * std::cos(angle);
        if (i == 0)
            cairo_move_to(cr, px, py);
        else
            cairo_line_to(cr, px, py);
    }
    cairo_close_path(cr);
}

// The heart is centred near (cx, cy), not hung from its notch. At size 34 the notch lies 5 above
// cy, the tip 17 below, and the sides about 16 out.
void heartPath(cairo_t* cr, double cx, double cy, double size)
{
    for (int i = 0; i < 90; ++i) {
        double t = 2 * kPi * i / 90, s = std::sin(t);
        double px = cx + size * 16 * s * s * s / 34;
        double py = cy - size * (13 * std::cos(t) - 5 * std::cos(2 * t) - 2 * std::cos(3 * t) - std::cos(4 * t)) / 34;
        if (i == 0)
            cairo_move_to(cr, px, py);
        else
            cairo_line_to(cr, px, py);
    }
    cairo_close_path(cr);
}

void flowerPath(cairo_t* cr, double cx, double cy, double r, int petals, double depth)
{
    for (int i = 0; i < 144; ++i) {
        double a = 2 * kPi * i / 144;
        // The absolute cosine peaks once per petal, the first at the top. A depth of 0.45 moves
        // the edge between r and 0.55 r.
        double radius = r * (1 - depth + depth * std::fabs(std::cos(petals * a / 2)));
        double px = cx + radius * std::sin(a), py = cy - radius * std::cos(a);
        if (i == 0)
            cairo_move_to(cr, px, py);
        else
            cairo_line_to(cr, px, py);
    }
    cairo_close_path(cr);
}

// count is the number of points, so xy must hold twice as many values, as x, y pairs.
void polygonPath(cairo_t* cr, const double* xy, int count)
{
    for (int i = 0; i < count; ++i) {
        if (i == 0)
            cairo_move_to(cr, xy[0], xy[1]);
        else
            cairo_line_to(cr, xy[2 * i], xy[2 * i + 1]);
    }
    cairo_close_path(cr);
}

void gem(cairo_t* cr, double cx, double cy, double r, const Colour& colour)
{
    const double outline[] = {cx - r, cy - r * 0.3, cx - r * 0.55, cy - r * 0.8, cx + r * 0.55, cy - r * 0.8,
                              cx + r,  cy - r * 0.3, cx,            cy + r};
    polygonPath(cr, outline, 5);
    fillShaded(cr, colour, std::max(0.6, r * 0.12));
    const double top[] = {cx - r * 0.55, cy - r * 0.3, cx - r * 0.3, cy - r * 0.8, cx + r * 0.3, cy - r * 0.8,
                          cx + r * 0.55, cy - r * 0.3};
    // The two lighter facets are translucent, so the shading of the body shows through.
    polygonPath(cr, top, 4);
    fillFlat(cr, colour.lighter(0.5).withAlpha(0.8));
    const double facet[] = {cx - r * 0.55, cy - r * 0.3, cx + r * 0.55, cy - r * 0.3, cx, cy + r};
    polygonPath(cr, facet, 3);
    fillFlat(cr, colour.lighter(0.25).withAlpha(0.6));
    sparkle(cr, cx - r * 0.35, cy - r * 0.5, r * 0.35);
}

void sparkle(cairo_t* cr, double cx, double cy, double r, const Colour& colour)
{
    starPath(cr, cx, cy, r, 4, 0.28);
    fillFlat(cr, colour);
}

void heart(cairo_t* cr, double cx, double cy, double size, const Colour& colour)
{
    heartPath(cr, cx, cy, size);
    // The outline has a floor so that it stays visible on small hearts: size 9 would give 0.63 and
    // gets 0.8. The other motifs do the same.
    fillShaded(cr, colour, std::max(0.8, size * 0.07));
    ellipsePath(cr, cx - size * 0.22, cy - size * 0.18, size * 0.12, size * 0.08);
    fillFlat(cr, Colour{1, 1, 1, 0.6});
}

void star(cairo_t* cr, double cx, double cy, double r, const Colour& colour)
{
    starPath(cr, cx, cy, r, 5, 0.46);
    fillShaded(cr, colour, std::max(0.8, r * 0.08));
    sparkle(cr, cx - r * 0.2, cy - r * 0.25, r * 0.22);
}

void flower(cairo_t* cr, double cx, double cy, double r, const Colour& petals, const Colour& middle, int count)
{
    flowerPath(cr, cx, cy, r, count, 0.45);
    fillShaded(cr, petals, std::max(0.8, r * 0.07));
    ellipsePath(cr, cx, cy, r * 0.3, r * 0.3);
    fillShaded(cr, middle, std::max(0.6, r * 0.05));
}

void butterfly(cairo_t* cr, double cx, double cy, double size, const Colour& wings, const Colour& spots)
{
    for (int side = -1; side <= 1; side += 2) {
        cairo_save(cr);
        cairo_translate(cr, cx, cy);
        // Mirrors the left side, so both wings and feelers share one set of coordinates.
        cairo_scale(cr, side, 1);
        ellipsePath(cr, size * 0.42, -size * 0.22, size * 0.42, size * 0.34);
        fillShaded(cr, wings, std::max(0.8, size * 0.05));
        ellipsePath(cr, size * 0.32, size * 0.3, size * 0.28, size * 0.24);
        fillShaded(cr, wings.darker(0.1), std::max(0.8, size * 0.05));
        ellipsePath(cr, size * 0.45, -size * 0.25, size * 0.13, size * 0.11);
        fillFlat(cr, spots);
        ellipsePath(cr, size * 0.3, size * 0.32, size * 0.08, size * 0.07);
        fillFlat(cr, spots);
        cairo_move_to(cr, size * 0.04, -size * 0.5);
        cairo_curve_to(cr, size * 0.1, -size * 0.75, size * 0.22, -size * 0.8, size * 0.3, -size * 0.78);
        strokeLine(cr, Colour{0.25, 0.15, 0.2, 1}, std::max(0.8, size * 0.04));
        cairo_restore(cr);
    }
    // Drawn last, so that the body covers the inner edges of the wings.
    ellipsePath(cr, cx, cy, size * 0.08, size * 0.5);
    fillShaded(cr, Colour{0.35, 0.22, 0.28, 1}, 0);
}

void bow(cairo_t* cr, double cx, double cy, double size, const Colour& colour)
{
    for (int side = -1; side <= 1; side += 2) {
        cairo_move_to(cr, cx, cy);
        cairo_curve_to(cr, cx + side * size * 0.6, cy - size * 0.7, cx + side * size * 1.1, cy - size * 0.3,
                       cx + side * size, cy + size * 0.1);
        cairo_curve_to(cr, cx + side * size * 0.9, cy + size * 0.5, cx + side * size * 0.5, cy + size * 0.4, cx, cy);
        cairo_close_path(cr);
        fillShaded(cr, colour, std::max(0.6, size * 0.08));
    }
    // The knot goes over the point where both loops meet.
    ellipsePath(cr, cx, cy, size * 0.22, size * 0.25);
    fillShaded(cr, colour.darker(0.1), std::max(0.6, size * 0.08));
}

void shine(cairo_t* cr, double cx, double cy, double rx, double ry)
{
    ellipsePath(cr, cx - rx * 0.25, cy - ry * 0.45, rx * 0.45, ry * 0.22);
    fillFlat(cr, Colour{1, 1, 1, 0.45});
}

void face(cairo_t* cr, double cx, double cy, double r, const Colour& skin, const Colour& eyes)
{
    ellipsePath(cr, cx, cy, r, r * 1.05);
    fillShaded(cr, skin, std::max(0.8, r * 0.05));
    for (int side = -1; side <= 1; side += 2) {
        ellipsePath(cr, cx + side * r * 0.36, cy + r * 0.02, r * 0.13, r * 0.17);
        fillFlat(cr, eyes.darker(0.3));
        // The glint is shifted left in both eyes instead of mirrored, so the light seems to come
        // from one side.
        ellipsePath(cr, cx + side * r * 0.36 - r * 0.04, cy - r * 0.05, r * 0.05, r * 0.05);
        fillFlat(cr, Colour{1, 1, 1, 0.95});
        ellipsePath(cr, cx + side * r * 0.56, cy + r * 0.35, r * 0.14, r * 0.09);
        fillFlat(cr, Colour{1, 0.45, 0.55, 0.45});
    }
    cairo_move_to(cr, cx - r * 0.2, cy + r * 0.42);
    // The control points lie at 0.58 r, but the curve reaches only three quarters of the way to
    // them, so the smile is lowest at 0.54 r.
    cairo_curve_to(cr, cx - r * 0.1, cy + r * 0.58, cx + r * 0.1, cy + r * 0.58, cx + r * 0.2, cy + r * 0.42);
    strokeLine(cr, Colour{0.75, 0.3, 0.35, 1}, std::max(0.8, r * 0.07));
}

} // namespace art
} // namespace content
