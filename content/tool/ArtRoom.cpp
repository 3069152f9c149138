/*
 * Draws room pictures with cairo: sweets on sticks, furniture, wall and floor coverings and
 * handmade things, laid out on a square of 100 by 100 units. The sweets pick their shape from the
 * text in item.part, the rest from item.variant. Each picture is built back to front, a path first
 * and then the fill or stroke that paints it, so moving a shape changes what covers what. The
 * functions keep nothing between calls and don't call one another.
 */
#include "ArtDrawings.h"

#include <cmath>

namespace content::art {

void candy(cairo_t* cr, const ArtItem& item)
{
    // Cake pops: the ball, the stick and the stand.
    const std::string& p = item.part;
    // Shared by "ball" and the fallback shape; every measure is a fraction of r, so the ball keeps
    // its look at radius 42 and 28.
    auto ball = [&](double cx, double cy, double r) {
        ellipsePath(cr, cx, cy, r, r);
        fillShaded(cr, item.main, 2);
        cairo_move_to(cr, cx - r * 0.9, cy - r * 0.2);
        cairo_curve_to(cr, cx - r * 0.3, cy - r * 0.5, cx + r * 0.3, cy + r * 0.1, cx + r * 0.9, cy - r * 0.2);
        strokeLine(cr, item.light, r * 0.15);
        Random random = item.random();
        for (int i = 0; i < 8; ++i) {
            // The centre stays within 0.7 r and the dot adds 0.07 r, so a sprinkle reaches 0.77 r
            // at most and stays inside the ball.
            double a = random.range(0, 2 * kPi), d = random.range(0, r * 0.7);
            ellipsePath(cr, cx + d * std::cos(a), cy + d * std::sin(a), r * 0.07, r * 0.07);
            // The last hue is item.hue + 420, so fromHsv has to accept angles beyond a full turn.
            fillFlat(cr, Colour::fromHsv(item.hue + 60 * i, 0.6, 1));
        }
        shine(cr, cx, cy, r, r);
    };
    if (p == "ball") {
        ball(50, 50, 42);
    } else if (p == "stick") {
        roundRectPath(cr, 42, 4, 16, 92, 8);
        fillShaded(cr, Colour::fromHsv(item.hue, 0.2, 1), 2);
        for (int i = 0; i < 5; ++i) {
            // Each stripe slants from one edge of the stick to the other; the last runs from y 82
            // to 92, short of the stick's end at 96.
            cairo_move_to(cr, 42, 10 + i * 18);
            cairo_line_to(cr, 58, 20 + i * 18);
            strokeLine(cr, item.main, 3);
        }
    } else if (p == "under") {
        const double stand[] = {20, 30, 80, 30, 70, 92, 30, 92};
        polygonPath(cr, stand, 4);
        fillShaded(cr, item.main, 2);
        roundRectPath(cr, 14, 20, 72, 16, 6);
        fillShaded(cr, item.second, 1.6);
    } else {
        // The stick comes first because the ball reaches down to 64 and must cover its top, which
        // starts at 48.
        roundRectPath(cr, 46, 48, 8, 46, 3);
        fillShaded(cr, Colour{0.98, 0.95, 0.9, 1}, 1.2);
        ball(50, 36, 28);
    }
}

void furniture(cairo_t* cr, const ArtItem& item)
{
    // Tables, chairs, shelves and lamps for the room.
    switch (item.variant(4)) {
    case 0:
        roundRectPath(cr, 8, 36, 84, 12, 4);
        fillShaded(cr, item.main, 2);
        // The comma makes path and fill one statement, so both run for each side of this loop
        // without braces. The legs span 16 to 24 and 76 to 84, and start 2 units inside the table
        // top.
        for (int side = -1; side <= 1; side += 2)
            roundRectPath(cr, 50 + side * 30 - 4, 46, 8, 46, 3), fillShaded(cr, item.dark, 1.6);
        break;
    case 1:
        roundRectPath(cr, 26, 8, 48, 44, 10);
        fillShaded(cr, item.main, 2);
        roundRectPath(cr, 20, 50, 60, 14, 5);
        fillShaded(cr, item.second, 1.8);
        for (int side = -1; side <= 1; side += 2)
            roundRectPath(cr, 50 + side * 22 - 3, 62, 6, 32, 2), fillShaded(cr, item.dark, 1.4);
        break;
    case 2:
        ellipsePath(cr, 50, 40, 42, 12);
        fillShaded(cr, item.main, 2);
        roundRectPath(cr, 44, 46, 12, 40, 3);
        fillShaded(cr, item.dark, 1.6);
        ellipsePath(cr, 50, 90, 24, 6);
        fillShaded(cr, item.dark, 1.6);
        break;
    default:
        roundRectPath(cr, 14, 6, 72, 88, 6);
        fillShaded(cr, item.main, 2);
        // Panels start at y 14, 40 and 66; each is 20 high, which leaves strips of 6 between them.
        for (int i = 0; i < 3; ++i)
            roundRectPath(cr, 20, 14 + i * 26, 60, 20, 3), fillShaded(cr, item.light, 1.4);
        break;
    }
    if (item.detail(2))
        flower(cr, 50, 28, 8, item.second, item.accent);
}

void wallpaper(cairo_t* cr, const ArtItem& item)
{
    cairo_rectangle(cr, 0, 0, 100, 100);
    fillShaded(cr, item.light, 0);
    int look = item.variant(4);
    for (int row = 0; row < 6; ++row)
        for (int col = 0; col < 6; ++col) {
            // Odd rows shift by 8, about half the column step of 17, so the motifs sit staggered.
            double px = 8 + col * 17 + (row % 2) * 8, py = 8 + row * 17;
            switch (look) {
            case 0: heartPath(cr, px, py, 9); fillFlat(cr, item.main.withAlpha(0.6)); break;
            case 1: starPath(cr, px, py, 4.5, 5, 0.45); fillFlat(cr, item.main.withAlpha(0.6)); break;
            case 2: flowerPath(cr, px, py, 5, 5, 0.4); fillFlat(cr, item.main.withAlpha(0.6)); break;
            default:
                // A stripe already has the full height, so one row is enough. Repeating it for all
                // six rows would stack the 0.35 alpha to about 0.92 and lose the pale tint.
                if (row == 0) {
                    cairo_rectangle(cr, col * 17, 0, 8, 100);
                    fillFlat(cr, item.main.withAlpha(0.35));
                }
                break;
            }
        }
}

void floor(cairo_t* cr, const ArtItem& item)
{
    cairo_rectangle(cr, 0, 0, 100, 100);
    fillShaded(cr, item.main, 0);
    int look = item.variant(3);
    for (int i = 0; i < 8; ++i) {
        if (look == 0) {
            cairo_move_to(cr, 0, i * 14);
            cairo_line_to(cr, 100, i * 14);
            strokeLine(cr, item.dark.withAlpha(0.4), 1.5);
        } else {
            // The row's shapes gather in one path and are filled together after the loop. Look 1
            // takes the squares where i + k is odd, giving a chequerboard; look 2 puts a dot on
            // every third diagonal.
            for (int k = 0; k < 8; ++k)
                if ((i + k) % 2 && look == 1)
                    cairo_rectangle(cr, k * 12.5, i * 12.5, 12.5, 12.5);
                else if (look == 2 && (i + k) % 3 == 0)
                    ellipsePath(cr, k * 12.5 + 6, i * 12.5 + 6, 3, 3);
            fillFlat(cr, item.light.withAlpha(0.5));
        }
    }
}

void craft(cairo_t* cr, const ArtItem& item)
{
    // Things to make: a bottle, a dream catcher, a garland, a snowman, a paint pot.
    switch (item.variant(5)) {
    case 0:
        roundRectPath(cr, 40, 6, 20, 20, 4);
        fillShaded(cr, item.dark, 1.6);
        // The body overlaps the neck by 2 units so no gap shows, and its 0.75 alpha lets the
        // neck's end show through.
        roundRectPath(cr, 24, 24, 52, 70, 18);
        fillShaded(cr, item.main.withAlpha(0.75), 2);
        star(cr, 50, 60, 12, item.accent);
        break;
    case 1:
        ellipsePath(cr, 50, 36, 30, 30);
        strokeLine(cr, item.dark, 4);
        for (int i = 0; i < 6; ++i) {
            cairo_move_to(cr, 50, 36);
            // Spokes are 60 degrees apart and end on the ring, which has the same centre and
            // radius 30. All six are stroked at once after the loop.
            cairo_line_to(cr, 50 + 30 * std::cos(i * kPi / 3), 36 + 30 * std::sin(i * kPi / 3));
        }
        strokeLine(cr, item.light, 1.4);
        for (int i = -1; i <= 1; ++i) {
            cairo_move_to(cr, 50 + i * 18, 62);
            cairo_line_to(cr, 50 + i * 18, 84);
            strokeLine(cr, item.dark, 1.4);
            ellipsePath(cr, 50 + i * 18, 90, 5, 8);
            fillShaded(cr, item.second, 1);
        }
        break;
    case 2:
        cairo_move_to(cr, 4, 20);
        cairo_curve_to(cr, 30, 50, 70, 50, 96, 20);
        strokeLine(cr, item.dark, 2);
        for (int i = 0; i < 5; ++i) {
            // The sine follows the sag of the string: the middle flag hangs at y 42, where the
            // curve passes 42.5.
            double px = 14 + i * 18, py = 30 + 12 * std::sin((i + 0.5) * kPi / 5);
            const double flag[] = {px - 7, py, px + 7, py, px, py + 22};
            polygonPath(cr, flag, 3);
            fillShaded(cr, i % 2 ? item.main : item.second, 1.2);
        }
        break;
    case 3:
        ellipsePath(cr, 50, 70, 28, 26);
        fillShaded(cr, Colour{0.97, 0.98, 1, 1}, 2);
        ellipsePath(cr, 50, 32, 20, 19);
        fillShaded(cr, Colour{0.97, 0.98, 1, 1}, 2);
        // The scarf, from y 44 to 52, is drawn after both snowballs to cover where they overlap,
        // between 44 and 51.
        roundRectPath(cr, 30, 44, 40, 8, 4);
        fillShaded(cr, item.main, 1.4);
        for (int side = -1; side <= 1; side += 2)
            ellipsePath(cr, 50 + side * 7, 28, 2.5, 2.5), fillFlat(cr, Colour{0.1, 0.1, 0.15, 1});
        break;
    default:
        roundRectPath(cr, 20, 34, 60, 58, 10);
        fillShaded(cr, Colour{0.9, 0.9, 0.95, 1}, 2);
        ellipsePath(cr, 50, 36, 30, 10);
        fillShaded(cr, item.main, 1.6);
        // The brush starts inside the paint's ellipse and is drawn last, so it seems to stand in
        // the pot.
        cairo_move_to(cr, 60, 30);
        cairo_line_to(cr, 84, 6);
        strokeLine(cr, Colour{0.55, 0.35, 0.2, 1}, 5);
        break;
    }
}

} // namespace content::art
