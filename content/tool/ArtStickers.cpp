/*
 * Draws small decorations for paper crafts with cairo: stickers, flowers, gems, lace, stamps,
 * cards and photos, on a square of 100 by 100 units. The item's variant picks a shape or a count,
 * its detail adds trim, and its colours fill the result. Shapes are layered from back to front,
 * and several borders gather many small outlines into one path before a single fill. Cairo
 * settings outlive a function, so a changed fill rule has to be put back.
 */
#include "ArtDrawings.h"

#include <cmath>

namespace content::art {

void sticker(cairo_t* cr, const ArtItem& item)
{
    // Hearts, stars, flowers, butterflies and gems in turn; size, count and trim by the item.
    int look = item.variant(5);
    // One number drives two things: the flower's petals, 5 + extra, and the sparkles. A flower
    // with 6 petals therefore has one sparkle, and one with 7 has two.
    int extra = item.detail(3);
    switch (look) {
    case 0: heart(cr, 50, 52, 84, item.main); break;
    case 1: star(cr, 50, 54, 44, item.main); break;
    case 2: flower(cr, 50, 50, 44, item.main, item.accent, 5 + extra); break;
    case 3: butterfly(cr, 50, 52, 46, item.main, item.second); break;
    default: gem(cr, 50, 52, 42, item.main); break;
    }
    if (extra == 1)
        sparkle(cr, 84, 16, 9);
    else if (extra == 2)
        sparkle(cr, 16, 18, 8), sparkle(cr, 86, 84, 6);
    // A face on every other sticker makes it a friendly one.
    if (item.index % 2 == 0 && look < 3) {
        // Only hearts, stars and flowers come here; butterflies and gems stay without a face even
        // at an even index. The eyes sit at x 40 and 60.
        for (int side = -1; side <= 1; side += 2) {
            ellipsePath(cr, 50 + side * 10, 48, 3.4, 4.2);
            fillFlat(cr, Colour{0.2, 0.12, 0.18, 1});
        }
        cairo_move_to(cr, 43, 58);
        cairo_curve_to(cr, 47, 63, 53, 63, 57, 58);
        strokeLine(cr, Colour{0.2, 0.12, 0.18, 1}, 2.2);
    }
}

void blossom(cairo_t* cr, const ArtItem& item)
{
    // One flower: petal count, depth and leaves by the item.
    int petals = 5 + item.variant(4);
    // The stem goes first so that the flower lies over its upper end.
    cairo_move_to(cr, 50, 60);
    cairo_curve_to(cr, 48, 74, 52, 86, 50, 98);
    strokeLine(cr, Colour{0.3, 0.62, 0.3, 1}, 4);
    if (item.detail(2)) {
        ellipsePath(cr, 62, 82, 10, 5);
        fillShaded(cr, Colour{0.4, 0.75, 0.35, 1}, 1.2);
    }
    // The detail deepens the outer petals in steps of 0.1, from 0.3. The inner flower uses the
    // same petal count, which keeps the two rings in line.
    flowerPath(cr, 50, 42, 40, petals, 0.3 + 0.1 * item.detail(3));
    fillShaded(cr, item.main, 2);
    flowerPath(cr, 50, 42, 24, petals, 0.35);
    fillFlat(cr, item.light.withAlpha(0.7));
    ellipsePath(cr, 50, 42, 10, 10);
    fillShaded(cr, item.accent, 1.4);
}

void gemstone(cairo_t* cr, const ArtItem& item)
{
    int look = item.variant(4);
    if (look == 0) {
        gem(cr, 50, 54, 42, item.main);
    } else if (look == 1) {
        ellipsePath(cr, 50, 50, 40, 40);
        fillShaded(cr, item.main, 2.2);
        starPath(cr, 50, 50, 30, 8, 0.7);
        fillFlat(cr, item.light.withAlpha(0.6));
        sparkle(cr, 38, 36, 10);
    } else if (look == 2) {
        heart(cr, 50, 52, 84, item.main);
        sparkle(cr, 36, 36, 9);
    } else {
        const double drop[] = {50, 6, 84, 56, 50, 94, 16, 56};
        polygonPath(cr, drop, 4);
        fillShaded(cr, item.main, 2.2);
        // The facet shares the drop's top and bottom points but is only 24 wide at y 56 instead of
        // 68, so it reads as a lit middle face.
        const double facet[] = {50, 6, 62, 56, 50, 94, 38, 56};
        polygonPath(cr, facet, 4);
        fillFlat(cr, item.light.withAlpha(0.55));
        sparkle(cr, 40, 40, 8);
    }
}

void lace(cairo_t* cr, const ArtItem& item)
{
    // A lace border: scallops round a paper rectangle, holes by the item.
    int scallops = 8 + 2 * item.variant(3);
    // More scallops make smaller ones, as they share the 92 units of a side: 8 give a step of
    // 11.5, 10 give 9.2.
    double step = 92.0 / scallops;
    for (int i = 0; i < scallops; ++i)
        for (int edge = 0; edge < 4; ++edge) {
            double t = 4 + step * (i + 0.5);
            // Edges 0 and 1 are top and bottom, where t runs along x; edges 2 and 3 are left and
            // right, where it runs along y.
            double px = edge < 2 ? t : (edge == 2 ? 4 : 96), py = edge < 2 ? (edge == 0 ? 4 : 96) : t;
            // A radius of 0.6 step is more than half the spacing, so neighbours overlap and the
            // border has no gaps.
            ellipsePath(cr, px, py, step * 0.6, step * 0.6);
        }
    fillFlat(cr, item.light);
    roundRectPath(cr, 4, 4, 92, 92, 4);
    fillShaded(cr, item.light, 0);
    for (int i = 0; i < scallops; ++i)
        for (int edge = 0; edge < 4; ++edge) {
            double t = 4 + step * (i + 0.5);
            // The holes sit 5 units inside the scallop centres. They are painted in the main
            // colour over the paper, not cut out of it.
            double px = edge < 2 ? t : (edge == 2 ? 9 : 91), py = edge < 2 ? (edge == 0 ? 9 : 91) : t;
            if (item.detail(2))
                heartPath(cr, px, py, step * 0.8);
            else
                ellipsePath(cr, px, py, step * 0.22, step * 0.22);
        }
    fillFlat(cr, item.main);
    roundRectPath(cr, 20, 20, 60, 60, 6);
    fillFlat(cr, Colour{1, 1, 1, 0.9});
}

void postmark(cairo_t* cr, const ArtItem& item)
{
    // A stamp: perforated edge, a picture, a wavy postmark over it.
    for (int i = 0; i < 9; ++i)
        for (int edge = 0; edge < 4; ++edge) {
            // Nine circles per side, 10 units apart from 10 to 90; at radius 4.5 those along one
            // side don't touch.
            double t = 10 + 80.0 * i / 8;
            double px = edge < 2 ? t : (edge == 2 ? 8 : 92), py = edge < 2 ? (edge == 0 ? 8 : 92) : t;
            ellipsePath(cr, px, py, 4.5, 4.5);
        }
    roundRectPath(cr, 8, 8, 84, 84, 2);
    // With even-odd, areas covered twice stay empty. Away from the corners, the half of each
    // circle inside the paper is cut out and the outer half is filled. Circles and paper must
    // share one path for this.
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    setColour(cr, Colour{0.99, 0.98, 0.94, 1});
    cairo_fill(cr);
    // The fill rule stays in the context, so later fills would inherit even-odd without this.
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    roundRectPath(cr, 18, 18, 64, 64, 2);
    fillShaded(cr, item.main, 1.4);
    switch (item.variant(3)) {
    case 0: heart(cr, 50, 52, 40, item.second); break;
    case 1: star(cr, 50, 52, 22, item.accent); break;
    default: flower(cr, 50, 50, 20, item.second, item.accent); break;
    }
    // The waves come last to lie over the picture, and run to x 96, past the paper's edge at 92.
    for (int i = 0; i < 3; ++i) {
        cairo_move_to(cr, 40, 30 + 10 * i);
        cairo_curve_to(cr, 55, 24 + 10 * i, 70, 36 + 10 * i, 96, 30 + 10 * i);
        strokeLine(cr, item.dark.withAlpha(0.6), 2);
    }
}

void card(cairo_t* cr, const ArtItem& item)
{
    // A greeting card's paper: colour and pattern by the item.
    roundRectPath(cr, 8, 4, 84, 92, 5);
    fillShaded(cr, item.light, 2);
    int look = item.variant(3);
    for (int row = 0; row < 5; ++row)
        for (int col = 0; col < 4; ++col) {
            double px = 20 + col * 20 + (row % 2) * 10, py = 16 + row * 18;
            // Drops the last motif of odd rows, which would be centred at 90 beside the card's
            // edge at 92. Even rows keep four motifs and odd rows three.
            if (px > 86)
                continue;
            if (look == 0)
                ellipsePath(cr, px, py, 3.5, 3.5), fillFlat(cr, item.main);
            else if (look == 1)
                heartPath(cr, px, py, 10), fillFlat(cr, item.main);
            else
                starPath(cr, px, py, 5, 5, 0.45), fillFlat(cr, item.main);
        }
}

void photo(cairo_t* cr, const ArtItem& item)
{
    // An instant photo with a little scene.
    roundRectPath(cr, 12, 6, 76, 88, 3);
    fillShaded(cr, Colour{0.99, 0.99, 0.98, 1}, 1.8);
    roundRectPath(cr, 18, 12, 64, 60, 2);
    fillShaded(cr, Colour::fromHsv(item.hue, 0.35, 0.95), 1);
    ellipsePath(cr, 62, 28, 8, 8);
    fillFlat(cr, item.accent);
    // The outer points match the picture's lower corners, (18, 72) and (82, 72), so the hills fill
    // its width without a clip.
    const double hill[] = {18, 72, 40, 44, 56, 60, 68, 50, 82, 72};
    polygonPath(cr, hill, 5);
    fillShaded(cr, item.main.darker(0.1), 0);
}

} // namespace content::art
