#include "ArtDrawings.h"

#include <cmath>

namespace content::art {

namespace {

void nailPath(cairo_t* cr, double x, double y, double w, double h, int shape)
{
    // Round, square, almond, pointed (stiletto), oval, ballerina.
    double top = y, mid = y + h * 0.4, bottom = y + h;
    cairo_move_to(cr, x, bottom - h * 0.06);
    switch (shape % 6) {
    case 0:
        cairo_line_to(cr, x, mid);
        cairo_curve_to(cr, x, top - h * 0.05, x + w, top - h * 0.05, x + w, mid);
        break;
    case 1:
        cairo_line_to(cr, x, top + h * 0.06);
        cairo_curve_to(cr, x, top, x + w, top, x + w, top + h * 0.06);
        break;
    case 2:
        cairo_line_to(cr, x, mid);
        cairo_curve_to(cr, x, top + h * 0.1, x + w * 0.4, top, x + w / 2, top);
        cairo_curve_to(cr, x + w * 0.6, top, x + w, top + h * 0.1, x + w, mid);
        break;
    case 3:
        cairo_line_to(cr, x, mid);
        cairo_curve_to(cr, x, top + h * 0.2, x + w * 0.45, top + h * 0.05, x + w / 2, top);
        cairo_curve_to(cr, x + w * 0.55, top + h * 0.05, x + w, top + h * 0.2, x + w, mid);
        break;
    case 4:
        cairo_curve_to(cr, x - w * 0.08, top + h * 0.2, x + w * 1.08, top + h * 0.2, x + w, bottom - h * 0.06);
        break;
    default:
        cairo_line_to(cr, x, mid);
        cairo_line_to(cr, x + w * 0.22, top);
        cairo_line_to(cr, x + w * 0.78, top);
        cairo_line_to(cr, x + w, mid);
        break;
    }
    cairo_line_to(cr, x + w, bottom - h * 0.06);
    cairo_curve_to(cr, x + w, bottom, x, bottom, x, bottom - h * 0.06);
    cairo_close_path(cr);
}

// A finger with its nail, the nail left as the current path's box for the caller to paint.
void finger(cairo_t* cr, int shape)
{
    roundRectPath(cr, 28, 30, 44, 70, 20);
    fillShaded(cr, Colour{0.98, 0.85, 0.76, 1}, 1.8);
    nailPath(cr, 34, 14, 32, 48, shape);
}

void glitterDots(cairo_t* cr, const ArtItem& item, double x, double y, double w, double h, int count)
{
    Random random = item.random();
    for (int i = 0; i < count; ++i) {
        double px = x + random.uniform() * w, py = y + random.uniform() * h, r = random.range(0.8, 2.4);
        if (i % 4 == 0)
            sparkle(cr, px, py, r * 2.2);
        else
            ellipsePath(cr, px, py, r, r), fillFlat(cr, i % 2 ? item.accent : Colour{1, 1, 1, 0.9});
    }
}

} // namespace

void nailcolor(cairo_t* cr, const ArtItem& item)
{
    finger(cr, 0);
    fillShaded(cr, item.main, 1.6);
    ellipsePath(cr, 44, 28, 4, 10);
    fillFlat(cr, Colour{1, 1, 1, 0.5});
}

void glitter(cairo_t* cr, const ArtItem& item)
{
    finger(cr, 0);
    cairo_path_t* nail = cairo_copy_path(cr);
    fillShaded(cr, item.main, 1.6);
    cairo_save(cr);
    cairo_append_path(cr, nail);
    cairo_clip(cr);
    glitterDots(cr, item, 34, 14, 32, 48, 26);
    cairo_restore(cr);
    cairo_path_destroy(nail);
    sparkle(cr, 80, 16, 8);
}

void nailpattern(cairo_t* cr, const ArtItem& item)
{
    // A pattern as a sticker sheet: the pattern on a nail-shaped cut-out, or ("full") its motifs alone on a
    // clear ground inside a clear margin, for laying over the polish of a nail of any shape.
    if (item.part == "full")
        cairo_rectangle(cr, 3, 3, 94, 94);
    else
        nailPath(cr, 22, 6, 56, 88, 4);
    cairo_path_t* nail = cairo_copy_path(cr);
    if (item.part == "full")
        cairo_new_path(cr);
    else
        fillShaded(cr, item.light, 2);
    cairo_save(cr);
    cairo_append_path(cr, nail);
    cairo_clip(cr);
    int look = item.variant(6);
    for (int i = 0; i < 12; ++i) {
        double py = 10 + i * 8;
        switch (look) {
        case 0: // stripes
            cairo_move_to(cr, 10, py);
            cairo_line_to(cr, 90, py + 12);
            strokeLine(cr, item.main, 3.5);
            break;
        case 1: // polka dots
            ellipsePath(cr, 30 + (i % 3) * 20 + (i % 2) * 8, 14 + (i / 3) * 20, 5, 5);
            fillFlat(cr, item.main);
            break;
        case 2: // zigzag
            cairo_move_to(cr, 20, py);
            for (int k = 0; k < 6; ++k)
                cairo_line_to(cr, 28 + k * 10, py + (k % 2 ? -4 : 4));
            strokeLine(cr, item.main, 2.5);
            break;
        case 3: // little hearts
            if (i < 8)
                heartPath(cr, 36 + (i % 2) * 26, 16 + (i / 2) * 20, 14), fillFlat(cr, item.main);
            break;
        case 4: // checks
            for (int k = 0; k < 6; ++k)
                if ((i + k) % 2)
                    cairo_rectangle(cr, 20 + k * 10, py - 4, 10, 8);
            fillFlat(cr, item.main);
            break;
        default: // waves
            cairo_move_to(cr, 18, py);
            cairo_curve_to(cr, 34, py - 6, 50, py + 6, 82, py);
            strokeLine(cr, item.main, 2.5);
            break;
        }
    }
    if (item.detail(2))
        for (int i = 0; i < 3; ++i)
            sparkle(cr, 36 + i * 14, 24 + i * 24, 4, item.accent);
    cairo_restore(cr);
    cairo_path_destroy(nail);
}

namespace {

// The base colour of the nail at place i (0 to 4, left to right) of a design.
Colour designBase(const ArtItem& item, int i)
{
    return (i + item.index) % 2 ? item.main : item.second;
}

// One nail's part of a design ("n1" to "n5", n1 for the last nail on the right): its base colour and
// motif over the whole picture inside a clear margin, the nail's own shape cutting it out.
void naildesignPart(cairo_t* cr, const ArtItem& item, int place)
{
    cairo_rectangle(cr, 3, 3, 94, 94);
    fillFlat(cr, designBase(item, place));
    cairo_save(cr);
    cairo_rectangle(cr, 3, 3, 94, 94);
    cairo_clip(cr);
    // The nail fills the middle of the picture: x 20 to 80, y 4 to 96.
    switch (item.variant(4)) {
    case 0: // French tips
        cairo_rectangle(cr, 3, 3, 94, 26);
        fillFlat(cr, Colour{1, 1, 1, 0.95});
        break;
    case 1:
        heart(cr, 50, 60, 40, item.accent);
        break;
    case 2:
        star(cr, 50, 56, 18, item.accent);
        break;
    default:
        glitterDots(cr, item, 20, 6, 60, 88, 40);
        break;
    }
    cairo_restore(cr);
}

} // namespace

void naildesign(cairo_t* cr, const ArtItem& item)
{
    if (item.part.size() == 2 && item.part[0] == 'n' && item.part[1] >= '1' && item.part[1] <= '5') {
        naildesignPart(cr, item, 5 - (item.part[1] - '0'));
        return;
    }
    // A finished design: a hand's five nails, each with its part of the design.
    const double xs[] = {8, 26, 44, 62, 80};
    const Colour skin{0.98, 0.85, 0.76, 1};
    roundRectPath(cr, 6, 60, 88, 38, 16);
    fillShaded(cr, skin, 1.6);
    for (int i = 0; i < 5; ++i) {
        double nx = xs[i], ny = 14 + std::abs(i - 2) * 8;
        roundRectPath(cr, nx - 3, ny + 4, 20, 72 - std::abs(i - 2) * 8, 9);
        fillShaded(cr, skin, 1.4);
        nailPath(cr, nx, ny, 14, 34, item.detail(6));
        cairo_path_t* nail = cairo_copy_path(cr);
        fillShaded(cr, designBase(item, i), 1.2);
        cairo_save(cr);
        cairo_append_path(cr, nail);
        cairo_clip(cr);
        switch (item.variant(4)) {
        case 0: // French tips
            cairo_rectangle(cr, nx, ny, 14, 10);
            fillFlat(cr, Colour{1, 1, 1, 0.95});
            break;
        case 1:
            heart(cr, nx + 7, ny + 22, 10, item.accent);
            break;
        case 2:
            star(cr, nx + 7, ny + 20, 5, item.accent);
            break;
        default:
            glitterDots(cr, item, nx, ny, 14, 34, 6);
            break;
        }
        cairo_restore(cr);
        cairo_path_destroy(nail);
    }
}

void nailstyle(cairo_t* cr, const ArtItem& item)
{
    nailPath(cr, 16, 4, 68, 92, item.index - 1);
    cairo_path_t* nail = cairo_copy_path(cr);
    fillShaded(cr, Colour{1.0, 0.84, 0.89, 1}, 2.4);
    // The shine stays on the nail, whatever its shape.
    cairo_save(cr);
    cairo_append_path(cr, nail);
    cairo_clip(cr);
    ellipsePath(cr, 38, 30, 6, 16);
    fillFlat(cr, Colour{1, 1, 1, 0.55});
    cairo_restore(cr);
    cairo_path_destroy(nail);
}

void nailgloss(cairo_t* cr, const ArtItem&)
{
    // The light on a nail: a soft streak down its left side and a glint near the tip, the rest clear.
    ellipsePath(cr, 34, 44, 7, 26);
    fillFlat(cr, Colour{1, 1, 1, 0.5});
    ellipsePath(cr, 36, 16, 4, 5);
    fillFlat(cr, Colour{1, 1, 1, 0.7});
}

void nailring(cairo_t* cr, const ArtItem&)
{
    // The tap-me ring round a nail: a white circle with a pink halo.
    ellipsePath(cr, 50, 50, 44, 44);
    strokeLine(cr, Colour{1, 0.6, 0.8, 0.6}, 8);
    ellipsePath(cr, 50, 50, 44, 44);
    strokeLine(cr, Colour{1, 1, 1, 1}, 4);
}

void polish(cairo_t* cr, const ArtItem& item)
{
    // A bottle of nail polish: the colour in the glass, a cap, glitter where it has any.
    roundRectPath(cr, 40, 4, 20, 34, 4);
    fillShaded(cr, Colour{0.25, 0.22, 0.3, 1}, 1.8);
    roundRectPath(cr, 20, 36, 60, 58, 16);
    fillShaded(cr, item.main, 2);
    if (item.detail(2) || item.part == "bling")
        glitterDots(cr, item, 26, 44, 48, 44, 16);
    ellipsePath(cr, 36, 56, 6, 14);
    fillFlat(cr, Colour{1, 1, 1, 0.45});
}

void bracelet(cairo_t* cr, const ArtItem& item)
{
    int look = item.variant(4);
    ellipsePath(cr, 50, 52, 42, 30);
    ellipsePath(cr, 50, 52, 32, 21);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    fillShaded(cr, look == 1 ? item.main : item.accent, 2);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    int beads = look == 0 ? 14 : 7;
    for (int i = 0; i < beads; ++i) {
        double a = 2 * kPi * i / beads;
        double px = 50 + 37 * std::cos(a), py = 52 + 25.5 * std::sin(a);
        if (look == 0)
            ellipsePath(cr, px, py, 6, 6), fillShaded(cr, i % 2 ? item.main : item.second, 1);
        else if (look == 2)
            heart(cr, px, py, 12, item.main);
        else if (look == 3)
            star(cr, px, py, 6, item.main);
        else
            gem(cr, px, py, 5, item.second);
    }
    if (look != 0)
        gem(cr, 50, 80, 10, item.main);
}

// A whole picture of polish: the colour edge to edge, with glitter for the bling colours.
void paint(cairo_t* cr, const ArtItem& item)
{
    cairo_rectangle(cr, 0, 0, 100, 100);
    fillFlat(cr, item.main);
    if (item.part == "bling")
        glitterDots(cr, item, 0, 0, 100, 100, 60);
}

} // namespace content::art
