#include "ArtDrawings.h"

#include <cmath>

namespace content::art {

namespace {

// Draws another drawing into the square (x, y, size) of the unit box.
template <class Draw>
void inset(cairo_t* cr, double x, double y, double size, Draw draw)
{
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_scale(cr, size / 100, size / 100);
    draw();
    cairo_restore(cr);
}

const Colour kWood{0.72, 0.5, 0.32, 1};
const Colour kDarkWood{0.5, 0.32, 0.2, 1};
const Colour kGold{1, 0.84, 0.3, 1};

void wardrobe(cairo_t* cr)
{
    // A tall wardrobe with its doors open on a pink dress, a crown on top.
    roundRectPath(cr, 16, 18, 68, 78, 6);
    fillShaded(cr, Colour{0.96, 0.78, 0.86, 1}, 2);
    roundRectPath(cr, 24, 26, 52, 62, 3);
    fillFlat(cr, Colour{0.55, 0.35, 0.45, 1});
    cairo_move_to(cr, 26, 32);
    cairo_line_to(cr, 74, 32);
    strokeLine(cr, kGold, 1.6);
    inset(cr, 30, 30, 40, [&] { dress(cr, ArtItem::make("dorra_dress", 2, "")); });
    for (int side = 0; side < 2; ++side) {
        const double door[] = {side ? 76.0 : 24.0, 26, side ? 94.0 : 6.0, 30, side ? 94.0 : 6.0, 84, side ? 76.0 : 24.0, 88};
        polygonPath(cr, door, 4);
        fillShaded(cr, Colour{0.93, 0.7, 0.8, 1}, 1.6);
        ellipsePath(cr, side ? 79 : 21, 58, 1.6, 1.6);
        fillFlat(cr, kGold);
    }
    inset(cr, 36, 0, 28, [&] { crown(cr, ArtItem::make("dorra_hat", 1, "")); });
}

void guestHouse(cairo_t* cr)
{
    // A cottage with a red roof, a round door under a heart and two windows.
    const double roof[] = {8, 48, 50, 12, 92, 48};
    polygonPath(cr, roof, 3);
    fillShaded(cr, Colour{0.9, 0.35, 0.4, 1}, 2);
    cairo_rectangle(cr, 18, 46, 64, 48);
    fillShaded(cr, Colour{1, 0.93, 0.78, 1}, 2);
    roundRectPath(cr, 42, 62, 16, 32, 8);
    fillShaded(cr, kWood, 1.6);
    for (int side = -1; side <= 1; side += 2) {
        cairo_rectangle(cr, 50 + side * 20 - 7, 58, 14, 14);
        fillShaded(cr, Colour{0.6, 0.85, 1, 1}, 1.6);
        cairo_move_to(cr, 50 + side * 20, 58);
        cairo_line_to(cr, 50 + side * 20, 72);
        strokeLine(cr, Colour{1, 1, 1, 1}, 1.2);
    }
    heart(cr, 50, 54, 9, Colour{1, 0.45, 0.6, 1});
    cairo_rectangle(cr, 66, 18, 8, 18);
    fillShaded(cr, kDarkWood, 1.4);
    flower(cr, 14, 92, 5, Colour{1, 0.6, 0.8, 1}, kGold);
    flower(cr, 86, 92, 5, Colour{0.7, 0.6, 1, 1}, kGold);
}

void makeupTable(cairo_t* cr)
{
    // A dressing table with an oval mirror, a lipstick and a blush.
    ellipsePath(cr, 50, 32, 24, 28);
    fillShaded(cr, kGold, 2);
    ellipsePath(cr, 50, 32, 19, 23);
    fillShaded(cr, Colour{0.8, 0.93, 1, 1}, 0);
    shine(cr, 50, 32, 19, 23);
    roundRectPath(cr, 8, 60, 84, 10, 4);
    fillShaded(cr, Colour{1, 0.82, 0.9, 1}, 2);
    for (int side = -1; side <= 1; side += 2)
        roundRectPath(cr, 50 + side * 34 - 4, 68, 8, 28, 3), fillShaded(cr, Colour{0.92, 0.66, 0.78, 1}, 1.6);
    roundRectPath(cr, 22, 70, 56, 14, 3);
    fillShaded(cr, Colour{0.95, 0.74, 0.84, 1}, 1.6);
    inset(cr, 14, 40, 22, [&] { lipstick(cr, ArtItem::make("lipstick", 1, "")); });
    inset(cr, 64, 44, 20, [&] { blush(cr, ArtItem::make("blush", 3, "")); });
}

void nailSalon(cairo_t* cr)
{
    // A little shop with a striped awning and a big bottle of polish in its window.
    cairo_rectangle(cr, 12, 36, 76, 58);
    fillShaded(cr, Colour{1, 0.95, 0.97, 1}, 2);
    for (int i = 0; i < 6; ++i) {
        cairo_move_to(cr, 8 + i * 14, 24);
        cairo_line_to(cr, 22 + i * 14, 24);
        cairo_line_to(cr, 22 + i * 14, 36);
        cairo_curve_to(cr, 22 + i * 14, 42, 8 + i * 14, 42, 8 + i * 14, 36);
        cairo_close_path(cr);
        fillShaded(cr, i % 2 ? Colour{1, 1, 1, 1} : Colour{0.95, 0.4, 0.65, 1}, 1.2);
    }
    roundRectPath(cr, 18, 48, 40, 40, 4);
    fillShaded(cr, Colour{0.75, 0.9, 1, 1}, 1.6);
    inset(cr, 20, 46, 36, [&] { polish(cr, ArtItem::make("polish", 2, "")); });
    roundRectPath(cr, 64, 56, 18, 38, 3);
    fillShaded(cr, kWood, 1.6);
    ellipsePath(cr, 68, 76, 1.5, 1.5);
    fillFlat(cr, kGold);
}

void guitarWorkshop(cairo_t* cr)
{
    // A workbench with a guitar being built, a saw on the wall and wood shavings.
    cairo_rectangle(cr, 6, 10, 88, 56);
    fillShaded(cr, Colour{0.95, 0.88, 0.74, 1}, 2);
    for (int i = 1; i < 5; ++i) {
        cairo_move_to(cr, 6, 10 + i * 11);
        cairo_line_to(cr, 94, 10 + i * 11);
    }
    strokeLine(cr, kWood.withAlpha(0.4), 0.8);
    const double saw[] = {64, 20, 88, 24, 88, 30, 64, 28};
    polygonPath(cr, saw, 4);
    fillShaded(cr, Colour{0.8, 0.82, 0.86, 1}, 1.2);
    roundRectPath(cr, 58, 19, 8, 10, 2);
    fillShaded(cr, Colour{0.85, 0.3, 0.3, 1}, 1.2);
    inset(cr, 10, 6, 62, [&] { guitar(cr, ArtItem::make("guitar", 3, "")); });
    roundRectPath(cr, 4, 64, 92, 10, 3);
    fillShaded(cr, kWood, 2);
    for (int side = -1; side <= 1; side += 2)
        cairo_rectangle(cr, 50 + side * 38 - 4, 72, 8, 24), fillShaded(cr, kDarkWood, 1.6);
    for (int i = 0; i < 5; ++i) {
        cairo_arc(cr, 30 + i * 9, 92, 3, kPi, 2 * kPi);
        strokeLine(cr, kWood, 1.4);
    }
}

void musicStage(cairo_t* cr)
{
    // The stage with its curtains and lights, and a note floating above it.
    inset(cr, 4, 12, 92, [&] { stage(cr, ArtItem::make("stage", 1, "")); });
    ellipsePath(cr, 80, 12, 5, 4);
    fillFlat(cr, Colour{0.55, 0.35, 0.85, 1});
    cairo_move_to(cr, 84.5, 12);
    cairo_line_to(cr, 84.5, 0);
    cairo_line_to(cr, 92, 4);
    strokeLine(cr, Colour{0.55, 0.35, 0.85, 1}, 1.6);
}

} // namespace

void hubarea(cairo_t* cr, const ArtItem& item)
{
    // One place of the hub map by its game number.
    switch (item.variant(6)) {
    case 0: wardrobe(cr); break;
    case 1: guestHouse(cr); break;
    case 2: makeupTable(cr); break;
    case 3: nailSalon(cr); break;
    case 4: guitarWorkshop(cr); break;
    default: musicStage(cr); break;
    }
}

} // namespace content::art
