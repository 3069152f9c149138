#include "ArtDrawings.h"

namespace content::art {

namespace {

const Colour kSkin{0.99, 0.84, 0.72, 1};
const Colour kSkinLine{0.72, 0.45, 0.34, 1};
const Colour kNail{1.0, 0.93, 0.92, 1};

// A finger lying along the y axis from (cx, top) down to bottom, with its nail at the tip.
void fingerPath(cairo_t* cr, double cx, double top, double bottom, double width)
{
    roundRectPath(cr, cx - width / 2, top, width, bottom - top, width / 2);
}

void nail(cairo_t* cr, double cx, double top, double width)
{
    roundRectPath(cr, cx - width * 0.3, top + width * 0.18, width * 0.6, width * 0.62, width * 0.28);
    fillShaded(cr, kNail, 0.8);
}

} // namespace

// A child's hand pointing up: the index finger's tip at (30, 3), the fist below and to the right, the
// sleeve at the bottom.
void hand(cairo_t* cr, const ArtItem& item)
{
    auto shape = [&] {
        fingerPath(cr, 30, 3, 62, 18);
        roundRectPath(cr, 20, 44, 56, 40, 16);
        for (int f = 0; f < 3; ++f)
            ellipsePath(cr, 44 + f * 11, 47 + f * 2, 7.5, 9);
        cairo_save(cr);
        cairo_translate(cr, 24, 66);
        cairo_rotate(cr, -0.5);
        roundRectPath(cr, -7, -16, 14, 28, 7);
        cairo_restore(cr);
    };
    shape();
    strokeLine(cr, kSkinLine, 5);
    shape();
    fillShaded(cr, kSkin, 0);
    nail(cr, 30, 3, 18);
    for (int f = 0; f < 3; ++f) { // the knuckles of the folded fingers
        cairo_move_to(cr, 40 + f * 11, 58 + f * 2);
        cairo_line_to(cr, 48 + f * 11, 58 + f * 2);
        strokeLine(cr, kSkinLine.withAlpha(0.6), 1.6);
    }
    cairo_move_to(cr, 30, 40);
    cairo_line_to(cr, 30, 44);
    strokeLine(cr, kSkinLine.withAlpha(0.5), 1.4);
    ellipsePath(cr, 58, 70, 6, 3.5); // a rosy cheek of the palm
    fillFlat(cr, Colour{1.0, 0.6, 0.6, 0.35});
    roundRectPath(cr, 24, 82, 50, 16, 5);
    fillShaded(cr, item.main, 2);
    roundRectPath(cr, 24, 82, 50, 5, 2.5);
    fillFlat(cr, item.light);
}

// One finger pointing up, its tip at the top, for the two fingers of a pinch.
void fingertip(cairo_t* cr, const ArtItem&)
{
    fingerPath(cr, 50, 3, 97, 40);
    strokeLine(cr, kSkinLine, 6);
    fingerPath(cr, 50, 3, 97, 40);
    fillShaded(cr, kSkin, 0);
    nail(cr, 50, 3, 40);
    for (double y : {48.0, 72.0}) {
        cairo_move_to(cr, 40, y);
        cairo_curve_to(cr, 46, y + 3, 54, y + 3, 60, y);
        strokeLine(cr, kSkinLine.withAlpha(0.6), 2);
    }
}

} // namespace content::art
