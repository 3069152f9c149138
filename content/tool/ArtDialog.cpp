#include "ArtDrawings.h"

#include <cmath>

// The photo dialog's frame and buttons, and the lock badge. Their colours are their own: the item's
// family and number do not change them.
namespace content::art {

namespace {

// How much wider than tall one unit of the box is on the canvas.
double unitAspect(cairo_t* cr)
{
    double wx = 1, wy = 0, hx = 0, hy = 1;
    cairo_user_to_device_distance(cr, &wx, &wy);
    cairo_user_to_device_distance(cr, &hx, &hy);
    return std::hypot(wx, wy) / std::max(1e-9, std::hypot(hx, hy));
}

// Draws a piece at (cx, cy) with round things kept round in a box that is not square.
template <typename Piece>
void upright(cairo_t* cr, double cx, double cy, Piece piece)
{
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, 1.0 / unitAspect(cr), 1.0);
    piece();
    cairo_restore(cr);
}

// A glossy round button face with an outline; darker for the part "pressed".
void disc(cairo_t* cr, const ArtItem& item, const Colour& base)
{
    const Colour colour = item.part == "pressed" ? base.darker(0.25) : base;
    ellipsePath(cr, 50, 50, 46, 46);
    fillShaded(cr, colour, 3);
    ellipsePath(cr, 50, 50, 39, 39);
    strokeLine(cr, colour.lighter(0.45).withAlpha(0.7), 2.2);
}

void strokeWhite(cairo_t* cr, double width)
{
    strokeLine(cr, Colour{1, 1, 1, 1}, width);
}

} // namespace

void photoframe(cairo_t* cr, const ArtItem&)
{
    const Colour wood{0.93, 0.52, 0.68, 1}, gold{1.0, 0.8, 0.3, 1}, mat{0.99, 0.97, 0.93, 1};
    // Moulding, bevel and mat.
    roundRectPath(cr, 0.8, 0.8, 98.4, 98.4, 3.5);
    fillShaded(cr, wood, 0.7);
    roundRectPath(cr, 3.2, 3.6, 93.6, 92.8, 2.5);
    strokeLine(cr, wood.lighter(0.5), 0.9);
    roundRectPath(cr, 5.5, 6.5, 89, 87, 1.5);
    fillShaded(cr, mat, 0.35);
    // The opening the photo fills, with a thin shadow around it.
    cairo_rectangle(cr, 12.1, 10.5, 75.8, 71.3);
    fillFlat(cr, Colour{0, 0, 0, 0.18});
    cairo_rectangle(cr, 12.5, 10.9, 75, 70.3);
    fillFlat(cr, Colour{0.55, 0.6, 0.68, 1});
    // The writing strip under the photo: a row of small hearts and stars.
    for (int i = 0; i < 5; ++i) {
        const double x = 30 + i * 10;
        upright(cr, x, 88, [&] {
            if (i % 2 == 0)
                heart(cr, 0, 0, 4.6, Colour::fromHsv(340 + i * 8, 0.55, 1));
            else
                star(cr, 0, 0, 2.6, gold);
        });
    }
    // Gold corner pieces and a bow on top.
    const double corners[4][2] = {{3.5, 4}, {96.5, 4}, {3.5, 96}, {96.5, 96}};
    for (const auto& corner : corners)
        upright(cr, corner[0], corner[1], [&] { gem(cr, 0, 0, 3.2, gold); });
    upright(cr, 50, 3.2, [&] { bow(cr, 0, 0, 9, Colour{0.98, 0.3, 0.5, 1}); });
}

void camerabutton(cairo_t* cr, const ArtItem& item)
{
    // A camera with a star badge: the photo goes to the contest.
    disc(cr, item, Colour{0.32, 0.66, 0.98, 1});
    roundRectPath(cr, 38, 27, 18, 10, 2.5);
    fillFlat(cr, Colour{1, 1, 1, 1});
    roundRectPath(cr, 22, 33, 56, 38, 7);
    fillShaded(cr, Colour{1, 1, 1, 1}, 0);
    ellipsePath(cr, 50, 52, 14, 14);
    fillFlat(cr, Colour{0.2, 0.3, 0.5, 1});
    ellipsePath(cr, 50, 52, 9, 9);
    fillFlat(cr, Colour{0.45, 0.7, 0.98, 1});
    ellipsePath(cr, 46.5, 48.5, 3, 3);
    fillFlat(cr, Colour{1, 1, 1, 0.9});
    ellipsePath(cr, 70, 39.5, 2.8, 2.8);
    fillFlat(cr, Colour{1, 0.75, 0.2, 1});
    star(cr, 74, 72, 11, Colour{1, 0.82, 0.25, 1});
}

void sharebutton(cairo_t* cr, const ArtItem& item)
{
    // Three linked dots.
    disc(cr, item, Colour{0.35, 0.8, 0.45, 1});
    const double dots[3][2] = {{64, 30}, {34, 50}, {64, 70}};
    cairo_move_to(cr, dots[0][0], dots[0][1]);
    cairo_line_to(cr, dots[1][0], dots[1][1]);
    cairo_line_to(cr, dots[2][0], dots[2][1]);
    strokeWhite(cr, 5);
    for (const auto& dot : dots) {
        ellipsePath(cr, dot[0], dot[1], 9, 9);
        fillFlat(cr, Colour{1, 1, 1, 1});
    }
}

void savebutton(cairo_t* cr, const ArtItem& item)
{
    // An arrow down into a tray.
    disc(cr, item, Colour{1.0, 0.6, 0.2, 1});
    cairo_move_to(cr, 50, 22);
    cairo_line_to(cr, 50, 56);
    strokeWhite(cr, 8);
    const double head[] = {34, 48, 66, 48, 50, 66};
    polygonPath(cr, head, 3);
    fillFlat(cr, Colour{1, 1, 1, 1});
    cairo_move_to(cr, 26, 60);
    cairo_line_to(cr, 26, 74);
    cairo_line_to(cr, 74, 74);
    cairo_line_to(cr, 74, 60);
    strokeWhite(cr, 7);
}

void closebutton(cairo_t* cr, const ArtItem& item)
{
    disc(cr, item, Colour{0.95, 0.3, 0.38, 1});
    cairo_move_to(cr, 33, 33);
    cairo_line_to(cr, 67, 67);
    cairo_move_to(cr, 67, 33);
    cairo_line_to(cr, 33, 67);
    strokeWhite(cr, 10);
}

void skipbutton(cairo_t* cr, const ArtItem& item)
{
    // Two arrowheads pointing on.
    disc(cr, item, Colour{0.4, 0.72, 1.0, 1});
    const double first[] = {26, 30, 50, 50, 26, 70};
    polygonPath(cr, first, 3);
    fillFlat(cr, Colour{1, 1, 1, 1});
    const double second[] = {50, 30, 74, 50, 50, 70};
    polygonPath(cr, second, 3);
    fillFlat(cr, Colour{1, 1, 1, 1});
}

void padlock(cairo_t* cr, const ArtItem&)
{
    const Colour gold{1.0, 0.78, 0.25, 1};
    cairo_arc(cr, 50, 40, 22, kPi, 2 * kPi);
    cairo_line_to(cr, 72, 50);
    cairo_move_to(cr, 28, 50);
    cairo_line_to(cr, 28, 40);
    strokeLine(cr, Colour{0.62, 0.64, 0.7, 1}, 10);
    roundRectPath(cr, 14, 44, 72, 52, 10);
    fillShaded(cr, gold, 3);
    ellipsePath(cr, 50, 64, 7, 7);
    fillFlat(cr, gold.darker(0.55));
    cairo_rectangle(cr, 47, 66, 6, 16);
    fillFlat(cr, gold.darker(0.55));
}

void giftbox(cairo_t* cr, const ArtItem& item)
{
    // A wrapped present: the box with its ribbon, the lid with a bow; part "box" or "lid" alone.
    const Colour paper = Colour::fromHsv(item.hue, 0.45, 0.98);
    const Colour ribbon = Colour::fromHsv(item.hue + 150, 0.55, 0.95);
    const bool withBox = item.part != "lid";
    const bool withLid = item.part != "box";
    if (withBox) {
        roundRectPath(cr, 16, 46, 68, 48, 5);
        fillShaded(cr, paper, 2.5);
        cairo_rectangle(cr, 44, 46, 12, 48);
        fillShaded(cr, ribbon, 1.5);
    }
    if (withLid) {
        const double top = item.part == "lid" ? 44 : 30;
        roundRectPath(cr, 10, top, 80, 18, 5);
        fillShaded(cr, paper.darker(0.12), 2.5);
        cairo_rectangle(cr, 44, top, 12, 18);
        fillShaded(cr, ribbon, 1.5);
        bow(cr, 50, top - 6, 18, ribbon);
    }
}

} // namespace content::art
