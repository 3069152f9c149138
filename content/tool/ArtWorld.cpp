/*
 * Paints two fixed scenes with cairo: a landscape with a castle, and a round badge. The landscape
 * first evens out the scale of the two axes, then works from back to front, from sky and rainbow
 * through hills and castle to meadow, trees and flowers, with each layer covering the feet of the
 * one behind. One random generator supplies the scattered positions and some sizes and hues, so
 * adding or removing a draw shifts what comes after it. The badge uses constant coordinates and no
 * random values.
 */
#include "ArtDrawings.h"

#include <cmath>

namespace content::art {

namespace {

// Undoes the unit box's stretch, so circles stay round on a wide picture; returns the box's width in
// the new units (its height stays 100).
double keepAspect(cairo_t* cr)
{
    // For a picture of 800 by 400 pixels, xx is 8 and yy is 4, so aspect is 2. Halving x leaves
    // both axes at 4 pixels a unit, and the width comes back as 200. The scale stays on the
    // context, so the caller has to save and restore around it.
    cairo_matrix_t m;
    cairo_get_matrix(cr, &m);
    double aspect = m.yy != 0 ? m.xx / m.yy : 1;
    cairo_scale(cr, 1 / aspect, 1);
    return 100 * aspect;
}

// The three puffs go into one path with a single fill, so the slightly transparent white does not
// build up where they overlap.
void cloud(cairo_t* cr, double cx, double cy, double s)
{
    ellipsePath(cr, cx, cy, s, s * 0.55);
    ellipsePath(cr, cx - s * 0.7, cy + s * 0.15, s * 0.6, s * 0.4);
    ellipsePath(cr, cx + s * 0.75, cy + s * 0.12, s * 0.65, s * 0.42);
    fillFlat(cr, Colour{1, 1, 1, 0.92});
}

// Here x is the centre line and base the foot of the wall. Roof and pennant add 2.1w above h: a
// tower with base 56, w 8 and h 24 has its wall top at y 32 and the flag's top at 15.2.
void tower(cairo_t* cr, double x, double base, double w, double h, const Colour& wall, const Colour& roof)
{
    cairo_rectangle(cr, x - w / 2, base - h, w, h);
    fillShaded(cr, wall, 0.5);
    const double cone[] = {x - w * 0.7, base - h, x + w * 0.7, base - h, x, base - h - w * 1.5};
    polygonPath(cr, cone, 3);
    fillShaded(cr, roof, 0.5);
    // A pennant on the tip.
    cairo_move_to(cr, x, base - h - w * 1.5);
    cairo_line_to(cr, x, base - h - w * 2.1);
    strokeLine(cr, Colour{0.45, 0.3, 0.25, 1}, 0.4);
    const double flag[] = {x, base - h - w * 2.1, x + w * 0.6, base - h - w * 1.95, x, base - h - w * 1.8};
    polygonPath(cr, flag, 3);
    fillFlat(cr, Colour{1, 0.85, 0.3, 1});
    roundRectPath(cr, x - w * 0.15, base - h * 0.7, w * 0.3, h * 0.22, w * 0.15);
    fillFlat(cr, Colour{0.45, 0.3, 0.55, 1});
}

// The crown's lower edge lies 0.65s above the base and the trunk reaches 0.9s, so the two overlap
// without a gap. The whole tree is 1.65s tall.
void tree(cairo_t* cr, double x, double base, double s, const Colour& leaves)
{
    cairo_rectangle(cr, x - s * 0.12, base - s * 0.9, s * 0.24, s * 0.9);
    fillFlat(cr, Colour{0.55, 0.36, 0.22, 1});
    ellipsePath(cr, x, base - s * 1.15, s * 0.55, s * 0.5);
    fillShaded(cr, leaves, 0.4);
}

} // namespace

void world(cairo_t* cr, const ArtItem& item)
{
    cairo_save(cr);
    double width = keepAspect(cr);
    Random random = item.random();

    // Sky from blue to a warm pink at the horizon.
    cairo_pattern_t* sky = cairo_pattern_create_linear(0, 0, 0, 70);
    // The gradient ends at y 70, and cairo extends its last colour below that, so the rest of the
    // rectangle is plain pink.
    cairo_pattern_add_color_stop_rgb(sky, 0, 0.55, 0.78, 1.0);
    cairo_pattern_add_color_stop_rgb(sky, 1, 1.0, 0.86, 0.92);
    cairo_rectangle(cr, 0, 0, width, 100);
    cairo_set_source(cr, sky);
    cairo_fill(cr);
    // The context holds its own reference to the pattern, so this one can be dropped.
    cairo_pattern_destroy(sky);

    // Sun and rainbow.
    ellipsePath(cr, width * 0.86, 16, 7, 7);
    fillFlat(cr, Colour{1, 0.93, 0.5, 1});
    const Colour bands[] = {{1, 0.5, 0.55, 0.55}, {1, 0.75, 0.4, 0.55}, {1, 0.95, 0.45, 0.55},
                            {0.55, 0.9, 0.55, 0.55}, {0.5, 0.7, 1, 0.55}, {0.75, 0.55, 0.95, 0.55}};
    for (int i = 0; i < 6; ++i) {
        // Without a new sub-path cairo would join the arc to any current point with a straight
        // line.
        cairo_new_sub_path(cr);
        // With y pointing down, the angles from pi to 2 pi give the upper half. The radius shrinks
        // by 2.6, the same as the line width, so the bands touch without overlapping. The feet at
        // y 78 vanish behind the hills.
        cairo_arc(cr, width * 0.3, 78, 58 - i * 2.6, kPi, 2 * kPi);
        strokeLine(cr, bands[i], 2.6);
    }
    for (int i = 0; i < 5; ++i)
        cloud(cr, width * (0.08 + 0.2 * i) + random.range(-6, 6), 12 + random.range(0, 14), 5 + random.range(0, 3));

    // Hills behind and in front.
    cairo_move_to(cr, 0, 70);
    // The waves depend on i, not on x, so a wider picture stretches the same hills instead of
    // adding more.
    for (int i = 0; i <= 40; ++i) {
        double x = width * i / 40;
        cairo_line_to(cr, x, 66 - 6 * std::sin(i * 0.45) - 3 * std::sin(i * 1.3));
    }
    cairo_line_to(cr, width, 100);
    cairo_line_to(cr, 0, 100);
    cairo_close_path(cr);
    fillShaded(cr, Colour{0.58, 0.84, 0.5, 1}, 0);

    // The castle on the middle hill.
    double cx = width * 0.55, base = 64;
    const Colour wall{0.98, 0.9, 0.95, 1}, roof{0.95, 0.45, 0.65, 1};
    tower(cr, cx - 17, base, 6, 22, wall, roof);
    tower(cr, cx + 17, base, 6, 22, wall, roof);
    cairo_rectangle(cr, cx - 14, base - 16, 28, 16);
    fillShaded(cr, wall, 0.5);
    // Six battlements of 3 units with five gaps of 2 fill the wall's 28 units exactly.
    for (int i = 0; i < 6; ++i) {
        cairo_rectangle(cr, cx - 14 + i * 5, base - 18, 3, 2.5);
        fillFlat(cr, wall.darker(0.08));
    }
    // Comes after the wall and starts 8 units above its foot, so it rises in front of the wall's
    // top edge.
    tower(cr, cx, base - 8, 8, 24, wall, roof.darker(0.1));
    cairo_new_sub_path(cr);
    cairo_arc(cr, cx, base - 5, 4, kPi, 2 * kPi);
    cairo_line_to(cr, cx + 4, base);
    cairo_line_to(cr, cx - 4, base);
    cairo_close_path(cr);
    fillFlat(cr, Colour{0.55, 0.35, 0.5, 1});
    heart(cr, cx, base - 26, 4, Colour{1, 0.4, 0.55, 1});

    // The near meadow with a path to the gate, trees and flowers.
    cairo_move_to(cr, 0, 80);
    for (int i = 0; i <= 40; ++i) {
        double x = width * i / 40;
        cairo_line_to(cr, x, 78 + 4 * std::sin(i * 0.3 + 1));
    }
    cairo_line_to(cr, width, 100);
    cairo_line_to(cr, 0, 100);
    cairo_close_path(cr);
    fillShaded(cr, Colour{0.45, 0.78, 0.42, 1}, 0);
    // Widens from 6 units at the gate to 40 at the bottom edge, where its middle lies at cx - 6.
    cairo_move_to(cr, cx - 3, base);
    cairo_curve_to(cr, cx - 10, 78, cx - 30, 88, cx - 26, 100);
    cairo_line_to(cr, cx + 14, 100);
    cairo_curve_to(cr, cx + 6, 88, cx + 2, 78, cx + 3, base);
    cairo_close_path(cr);
    fillFlat(cr, Colour{0.98, 0.88, 0.7, 1});
    // Fractions of the width. The gap between 0.33 and 0.78 leaves room for the castle at 0.55.
    const double treeAt[] = {0.06, 0.16, 0.33, 0.78, 0.9, 0.97};
    for (double t : treeAt)
        tree(cr, width * t, 80 + random.range(-2, 2), 9 + random.range(0, 4), Colour::fromHsv(110 + random.range(0, 30), 0.55, 0.75));
    for (int i = 0; i < 26; ++i) {
        double x = random.range(0, width), y = random.range(84, 98);
        // Keeps flowers off the path by dropping those between cx - 22 and cx + 10. Dropped ones
        // are not replaced, so 26 is an upper limit.
        if (std::fabs(x - cx + 6) < 16) continue;
        flower(cr, x, y, 1.6, Colour::fromHsv(random.range(0, 360), 0.45, 1), Colour{1, 0.9, 0.4, 1});
    }
    for (int i = 0; i < 12; ++i)
        sparkle(cr, random.range(0, width), random.range(4, 50), 1.2);
    cairo_restore(cr);
}

// Ignores the item, so the badge is the same for each one. The crown must follow the discs and the
// gem the crown, or they would be covered; the shine goes on last.
void makerlogo(cairo_t* cr, const ArtItem&)
{
    // A round badge with a crown, a heart and stars: the maker's mark.
    ellipsePath(cr, 50, 50, 46, 46);
    fillShaded(cr, Colour{1, 0.62, 0.78, 1}, 2.5);
    ellipsePath(cr, 50, 50, 38, 38);
    fillShaded(cr, Colour{1, 0.95, 0.98, 1}, 1.2);
    heart(cr, 50, 58, 40, Colour{1, 0.42, 0.6, 1});
    const double crownShape[] = {30, 34, 36, 18, 43, 30, 50, 12, 57, 30, 64, 18, 70, 34};
    polygonPath(cr, crownShape, 7);
    fillShaded(cr, Colour{1, 0.84, 0.3, 1}, 1.2);
    gem(cr, 50, 28, 3, Colour{0.6, 0.4, 1, 1});
    star(cr, 20, 24, 6, Colour{1, 0.92, 0.5, 1});
    star(cr, 82, 30, 5, Colour{1, 0.92, 0.5, 1});
    star(cr, 78, 76, 4, Colour{1, 0.92, 0.5, 1});
    shine(cr, 50, 40, 30, 26);
}

} // namespace content::art
