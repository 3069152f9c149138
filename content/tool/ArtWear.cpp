/*
 * Draws clothes with cairo: dresses, suits and shoes, whole or one piece at a time. The entry
 * points dress, suit and shoes compare item.part with known names, and a match draws that piece
 * across a box of 100 by 100 units. The bodice, skirt and shoe helpers take their box as x, y, w
 * and h, so the same code serves a large single piece and a small one inside the whole garment.
 * Later shapes paint over earlier ones, so the order of calls is the layering.
 */
#include "ArtDrawings.h"

#include <cmath>

namespace content::art {

namespace {

// Bodice in the box: neckline and trim by the item.
void bodice(cairo_t* cr, const ArtItem& item, double x, double y, double w, double h)
{
    // The outline starts at the left shoulder, and all three necklines end at the right one, 0.88w
    // across and 0.08h down, where the side curve begins. A new neckline has to end there too, or
    // the side starts from the wrong point.
    int neck = item.variant(3);
    cairo_move_to(cr, x + w * 0.12, y + h * 0.08);
    if (neck == 0)
        cairo_curve_to(cr, x + w * 0.35, y + h * 0.3, x + w * 0.65, y + h * 0.3, x + w * 0.88, y + h * 0.08);
    else if (neck == 1)
        cairo_line_to(cr, x + w * 0.5, y + h * 0.32), cairo_line_to(cr, x + w * 0.88, y + h * 0.08);
    else
        cairo_line_to(cr, x + w * 0.88, y + h * 0.08);
    cairo_curve_to(cr, x + w * 0.98, y + h * 0.5, x + w * 0.8, y + h * 0.8, x + w * 0.76, y + h * 0.98);
    cairo_line_to(cr, x + w * 0.24, y + h * 0.98);
    cairo_curve_to(cr, x + w * 0.2, y + h * 0.8, x + w * 0.02, y + h * 0.5, x + w * 0.12, y + h * 0.08);
    cairo_close_path(cr);
    fillShaded(cr, item.main, 2);
    roundRectPath(cr, x + w * 0.22, y + h * 0.84, w * 0.56, h * 0.12, h * 0.05);
    fillShaded(cr, item.second, 1.4);
    // Both radii come from w, so the buttons stay round in a box that is not square. The lowest
    // sits at 0.68h, clear of the belt that starts at 0.84h.
    for (int i = 0; i < 3; ++i)
        ellipsePath(cr, x + w * 0.5, y + h * (0.42 + 0.13 * i), w * 0.035, w * 0.035),
            fillShaded(cr, item.accent, 0.8);
}

// Skirt in the box: flared, with a hem chosen by the item.
void skirtShape(cairo_t* cr, const ArtItem& item, const Colour& colour, double x, double y, double w, double h)
{
    int hem = item.detail(3);
    // The share of the width that the hem gives up, half on each side, so a larger value means a
    // narrower hem: at 0.04 it runs from 0.02w to 0.98w, at 0.14 from 0.07w to 0.93w.
    double flare = 0.04 + 0.05 * item.variant(3);
    cairo_move_to(cr, x + w * 0.3, y + h * 0.02);
    cairo_line_to(cr, x + w * 0.7, y + h * 0.02);
    cairo_curve_to(cr, x + w * 0.8, y + h * 0.4, x + w * (1 - flare), y + h * 0.7, x + w * (1 - flare / 2), y + h * 0.88);
    int waves = 6;
    // The hem runs from right to left in six equal pieces. The last one, with i + 1 equal to 6,
    // ends at w * flare / 2, where the left side curve takes over.
    for (int i = 0; i < waves; ++i) {
        double x0 = x + w * (1 - flare / 2) - (w * (1 - flare)) * (i + 1) / waves;
        double mid = x0 + (w * (1 - flare)) / waves / 2;
        // Hem 0 hangs each wave down, hem 1 is straight, and the others alternate between 0.03h up
        // and 0.05h down. The value moves control points, and the curve covers three quarters of
        // that distance, so hem 0 reaches 0.955h and stays in the box.
        double dip = hem == 0 ? h * 0.1 : hem == 1 ? 0 : h * 0.05 * ((i % 2) ? 1 : -0.6);
        cairo_curve_to(cr, mid + w * 0.02, y + h * 0.88 + dip, mid - w * 0.02, y + h * 0.88 + dip, x0, y + h * 0.88);
    }
    cairo_curve_to(cr, x + w * flare, y + h * 0.7, x + w * 0.2, y + h * 0.4, x + w * 0.3, y + h * 0.02);
    cairo_close_path(cr);
    fillShaded(cr, colour, 2);
}

// Places its motifs by fractions of the box, so it needs the same x, y, w and h as the skirtShape
// call before it. Stars and hearts zigzag by the parity of i: stars sit at 0.55h and 0.63h in
// turn.
void skirtTrim(cairo_t* cr, const ArtItem& item, double x, double y, double w, double h)
{
    switch (item.detail(4)) {
    case 0:
        for (int i = 0; i < 5; ++i)
            star(cr, x + w * (0.18 + 0.16 * i), y + h * (0.55 + 0.08 * (i % 2)), w * 0.04, item.accent);
        break;
    case 1:
        for (int i = 0; i < 4; ++i)
            heart(cr, x + w * (0.22 + 0.19 * i), y + h * (0.6 - 0.06 * (i % 2)), w * 0.08, item.second);
        break;
    case 2:
        for (int i = 0; i < 4; ++i)
            flower(cr, x + w * (0.22 + 0.19 * i), y + h * 0.62, w * 0.05, item.second, item.accent);
        break;
    default:
        cairo_move_to(cr, x + w * 0.12, y + h * 0.7);
        cairo_curve_to(cr, x + w * 0.4, y + h * 0.78, x + w * 0.6, y + h * 0.78, x + w * 0.88, y + h * 0.7);
        // The lower limit keeps the band visible on a small skirt: a height of 100 gives a width
        // of 5, 52 gives 2.6, and anything under 30 stays at 1.5.
        strokeLine(cr, item.second, std::max(1.5, h * 0.05));
        break;
    }
}

// Has no box parameters and fills the 100-unit box directly. The shape mirrors itself about x =
// 50, with creases from 30 and 70 and a cuff from 12 to 88, so dress uses it unflipped for both
// arms.
void sleeve(cairo_t* cr, const ArtItem& item)
{
    ellipsePath(cr, 50, 46, 44, 42);
    fillShaded(cr, item.main, 2);
    cairo_move_to(cr, 30, 20);
    cairo_curve_to(cr, 40, 40, 40, 60, 32, 80);
    strokeLine(cr, item.dark.withAlpha(0.35), 3);
    cairo_move_to(cr, 70, 20);
    cairo_curve_to(cr, 60, 40, 60, 60, 68, 80);
    strokeLine(cr, item.dark.withAlpha(0.35), 3);
    roundRectPath(cr, 12, 80, 76, 14, 6);
    fillShaded(cr, item.second, 1.6);
}

} // namespace

// The last branch takes every part name not listed before it, the empty one included, and draws
// the whole dress. A misspelt name therefore shows up as a small full dress, not as an error.
void dress(cairo_t* cr, const ArtItem& item)
{
    const std::string& p = item.part;
    if (p == "body") {
        bodice(cr, item, 0, 0, 100, 100);
    } else if (p == "bodyh") {
        ellipsePath(cr, 50, 30, 48, 28);
        fillShaded(cr, item.dark, 2);
    } else if (p == "bodyq") {
        if (item.detail(2))
            bow(cr, 50, 50, 40, item.second);
        else
            gem(cr, 50, 50, 40, item.main.lighter(0.2));
    } else if (p == "skirt") {
        skirtShape(cr, item, item.main, 0, 0, 100, 100);
        skirtTrim(cr, item, 0, 0, 100, 100);
    } else if (p == "skirth") {
        skirtShape(cr, item, item.second.darker(0.1), 0, 0, 100, 100);
    } else if (p == "skirtq") {
        cairo_move_to(cr, 10, 10);
        cairo_curve_to(cr, 30, 30, 70, 30, 90, 10);
        cairo_line_to(cr, 80, 90);
        cairo_curve_to(cr, 60, 98, 40, 98, 20, 90);
        cairo_close_path(cr);
        fillShaded(cr, item.light.withAlpha(0.8), 1.6);
    } else if (p == "arml" || p == "armr") {
        sleeve(cr, item);
    } else {
        // Painted from back to front. The darker underskirt has the larger box, x 12 to 88 against
        // 16 to 84, so it shows around the main skirt. The bodice must follow skirts and sleeves:
        // its lower edge near y 45 hides the skirt's waist at 43, and its sides cover the inner
        // ends of the sleeves.
        skirtShape(cr, item, item.second.darker(0.1), 12, 44, 76, 54);
        skirtShape(cr, item, item.main, 16, 42, 68, 52);
        skirtTrim(cr, item, 16, 42, 68, 52);
        for (int side = -1; side <= 1; side += 2) {
            ellipsePath(cr, 50 + side * 22, 14, 9, 8);
            fillShaded(cr, item.main, 1.6);
        }
        bodice(cr, item, 30, 6, 40, 40);
        if (item.detail(2))
            bow(cr, 50, 14, 7, item.second);
        else
            gem(cr, 50, 14, 5, item.accent);
    }
}

// Falls back differently from dress: only an empty part draws the whole outfit, and an unknown
// name becomes a plain rounded block in the main colour.
void suit(cairo_t* cr, const ArtItem& item)
{
    // The boys' clothes: a jacket in the item's colour over a shirt, with trousers.
    const std::string& p = item.part;
    Colour trousers = item.variant(2) ? item.dark : Colour{0.28, 0.3, 0.42, 1}.mixed(item.main, 0.25);
    Colour shirt = Colour{0.97, 0.97, 1, 1}.mixed(item.main, 0.12);
    Colour trim = item.accent.mixed(item.main, 0.3);
    if (!p.empty()) {
        // Searching backwards from position 0 can match only at the very start, which makes this a
        // prefix test.
        auto starts = [&](const char* head) { return p.rfind(head, 0) == 0; };
        // Must stay ahead of the general "arm" test below, which also matches these names and
        // would draw a sleeve block.
        if (starts("armh")) { // gloves
            ellipsePath(cr, 50, 50, 46, 46);
            fillShaded(cr, shirt, 2);
        } else if (starts("jb")) { // epaulettes
            roundRectPath(cr, 4, 10, 92, 60, 24);
            fillShaded(cr, trim, 2);
            // The five fringe lines, at x 14 to 86, gather in one path that the single stroke
            // after the loop draws.
            for (int i = 0; i < 5; ++i)
                cairo_move_to(cr, 14 + i * 18, 66), cairo_line_to(cr, 14 + i * 18, 94);
            strokeLine(cr, trim.darker(0.1), 5);
        } else if (p == "jie") {
            bow(cr, 50, 50, 44, item.second);
        } else if (starts("pf")) { // cape
            cairo_move_to(cr, 30, 2);
            cairo_curve_to(cr, 10, 40, 4, 80, 2, 98);
            cairo_line_to(cr, 98, 98);
            cairo_curve_to(cr, 96, 80, 90, 40, 70, 2);
            cairo_close_path(cr);
            fillShaded(cr, item.second.darker(0.15), 2);
        } else if (p == "ling" || p == "lingh") {
            const double collar[] = {2, 2, 98, 2, 50, 96};
            polygonPath(cr, collar, 3);
            fillShaded(cr, shirt, 2);
        } else if (p == "yao") {
            roundRectPath(cr, 2, 10, 96, 80, 8);
            fillShaded(cr, item.dark, 2);
            roundRectPath(cr, 40, 14, 20, 72, 4);
            fillShaded(cr, trim, 2);
        } else {
            bool leg = starts("leg") || p == "hip";
            bool arm = starts("arm");
            // Limbs and torso share this block. Arms and legs get the rounder corners, and the
            // fill tells the pieces apart.
            roundRectPath(cr, 4, 4, 92, 92, arm || leg ? 30 : 16);
            fillShaded(cr, leg ? trousers : starts("wt") ? item.main.darker(0.12) : item.main, 2);
            if (p == "body") {
                const double lapel[] = {30, 4, 50, 50, 70, 4};
                polygonPath(cr, lapel, 3);
                fillShaded(cr, Colour{0.97, 0.97, 1, 1}, 1.4);
                for (int i = 0; i < 3; ++i)
                    ellipsePath(cr, 50, 60 + 12 * i, 3, 3), fillShaded(cr, item.accent, 0.8);
            } else if (starts("armq")) {
                // Covers the sleeve block just drawn, so this piece is shirt cloth right up to the
                // corners of the box.
                cairo_rectangle(cr, 0, 0, 100, 100);
                fillShaded(cr, shirt, 2);
            }
        }
        return;
    }
    // Legs span x 32 to 48 and 52 to 68, arms 12 to 28 and 72 to 88. They come before the jacket,
    // which reaches down to y 66 and so hides the tops of the legs at y 60.
    for (int side = -1; side <= 1; side += 2) {
        roundRectPath(cr, 50 + side * 10 - 8, 60, 16, 36, 6);
        fillShaded(cr, trousers, 2);
        roundRectPath(cr, 50 + side * 30 - 8, 20, 16, 44, 8);
        fillShaded(cr, item.main, 2);
    }
    roundRectPath(cr, 28, 14, 44, 52, 10);
    fillShaded(cr, item.main, 2);
    const double front[] = {40, 14, 50, 44, 60, 14};
    polygonPath(cr, front, 3);
    fillShaded(cr, shirt, 1.4);
    if (item.detail(2))
        bow(cr, 50, 18, 8, item.second);
    else {
        const double tie[] = {47, 18, 53, 18, 55, 40, 50, 46, 45, 40};
        polygonPath(cr, tie, 5);
        fillShaded(cr, item.second, 1.2);
    }
    for (int i = 0; i < 2; ++i)
        ellipsePath(cr, 58, 46 + 10 * i, 2.5, 2.5), fillShaded(cr, item.accent, 0.6);
}

namespace {

// Draws one shoe with its toe to the right, or, with back set, just a dark shape. That shape is
// symmetric about the middle of the box, so left and right can share it.
void shoe(cairo_t* cr, const ArtItem& item, double x, double y, double w, double h, bool back)
{
    int look = item.variant(4); // pumps, boots, sneakers, sandals
    if (back) {
        if (look == 1) {
            roundRectPath(cr, x + w * 0.3, y + h * 0.05, w * 0.4, h * 0.9, w * 0.12);
            fillShaded(cr, item.dark, 2);
        } else {
            const double heel[] = {x + w * 0.3, y + h * 0.1, x + w * 0.7, y + h * 0.1, x + w * 0.6, y + h * 0.95,
                                   x + w * 0.4, y + h * 0.95};
            polygonPath(cr, heel, 4);
            fillShaded(cr, item.dark, 2);
        }
        return;
    }
    if (look == 1) {
        roundRectPath(cr, x + w * 0.08, y, w * 0.4, h * 0.75, w * 0.12);
        fillShaded(cr, item.main, 2);
    } else if (look != 2) {
        // Pumps and sandals get this heel, which tapers down to y + h, below the sole's edge at
        // 0.94h. Sneakers stand on the sole alone.
        const double heel[] = {x + w * 0.06, y + h * 0.7, x + w * 0.22, y + h * 0.7, x + w * 0.18, y + h,
                               x + w * 0.1, y + h};
        polygonPath(cr, heel, 4);
        fillShaded(cr, item.dark, 1.4);
    }
    // The upper closes with a straight edge at 0.85h, which the sole, painted afterwards from 0.8h
    // to 0.94h, covers.
    cairo_move_to(cr, x + w * 0.06, y + h * 0.85);
    cairo_curve_to(cr, x + w * 0.04, y + h * 0.4, x + w * 0.3, y + h * 0.35, x + w * 0.5, y + h * 0.45);
    cairo_curve_to(cr, x + w * 0.8, y + h * 0.5, x + w * 0.98, y + h * 0.6, x + w * 0.96, y + h * 0.85);
    cairo_close_path(cr);
    fillShaded(cr, look == 3 ? item.light : item.main, 2);
    roundRectPath(cr, x + w * 0.04, y + h * 0.8, w * 0.94, h * 0.14, h * 0.06);
    fillShaded(cr, look == 2 ? Colour{0.97, 0.97, 1, 1} : item.dark, 1.4);
    // The else branches belong to this test, not to the loop, so laces replace the bow or gem.
    if (look == 2)
        for (int i = 0; i < 3; ++i) {
            cairo_move_to(cr, x + w * (0.42 + 0.1 * i), y + h * 0.46);
            cairo_line_to(cr, x + w * (0.48 + 0.1 * i), y + h * 0.58);
            strokeLine(cr, Colour{1, 1, 1, 1}, std::max(1.0, w * 0.025));
        }
    else if (item.detail(2))
        bow(cr, x + w * 0.62, y + h * 0.52, w * 0.12, item.second);
    else
        gem(cr, x + w * 0.62, y + h * 0.54, w * 0.08, item.second);
}

} // namespace

void shoes(cairo_t* cr, const ArtItem& item)
{
    const std::string& p = item.part;
    if (p == "shoesl" || p == "shoesr") {
        cairo_save(cr);
        // Mirrors the left shoe by sending x to 100 - x, so the toe tip at 96 lands at 4. Scaling
        // before translating would give -x - 100, outside the box.
        if (p == "shoesl")
            cairo_translate(cr, 100, 0), cairo_scale(cr, -1, 1);
        shoe(cr, item, 0, 0, 100, 100, false);
        cairo_restore(cr);
    } else if (p == "shoeslh" || p == "shoesrh") {
        shoe(cr, item, 0, 0, 100, 100, true);
    } else {
        // The boxes overlap between y 50 and 62, and the second shoe, painted later, stands in
        // front.
        shoe(cr, item, 26, 22, 70, 40, false);
        shoe(cr, item, 4, 50, 70, 40, false);
    }
}

} // namespace content::art
